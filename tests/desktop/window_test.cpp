#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

#include "desktop/folders.h"
#include "desktop/process.h"
#include "support/eventually.h"

namespace desktop {
namespace {

using testing::HasSubstr;

constexpr std::chrono::seconds kPatience{120};

/// A point of the 680 x 1210 layout, from its top left corner. The window shows it at half that size.
struct Spot {
    int x;
    int y;
};

// Each is on its button's colour, beside the words or the pictogram.
constexpr Spot kPolicyLink{340, 699};
constexpr Spot kClosePolicy{626, 50};
constexpr Spot kAgree{155, 825};
constexpr Spot kStart{304, 1036};
// Above the policy's first line, where the consent dialog shows the night sky.
constexpr Spot kPolicyPage{340, 130};

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

bool isMint(Colour colour) { return colour.green > colour.red + 50; }
bool isCream(Colour colour) { return colour.red > 240 && colour.green > 230; }

/// An X server of its own, with a mouse to click with and a screen to look at.
class Desktop {
public:
    ~Desktop() {
        server_.signal(SIGTERM);
        server_.wait();
    }

    bool comesUp() const {
        return eventually([this] { return server_.output().ends_with('\n'); }, kPatience);
    }
    /// The variable that leads a program here.
    std::string display() const { return "DISPLAY=:" + std::to_string(std::stoi(server_.output())); }

    /// Waits for the game's window, and moves it into the screen's corner.
    bool takesWindow() const {
        return xdotool({"search", "--sync", "--onlyvisible", "--name", "Thimble", "windowmove", "0", "0"});
    }
    bool click(Spot spot) const {
        return xdotool({"mousemove", std::to_string(spot.x / 2), std::to_string(spot.y / 2), "click", "1"});
    }
    bool comesToShow(Spot spot, bool (*isRight)(Colour)) const {
        return eventually([&] { return isRight(colourAt(spot)); }, kPatience);
    }

private:
    bool xdotool(Process::Words words) const {
        words.insert(words.begin(), "xdotool");
        return Process(words, {display()}).wait() == 0;
    }

    /// The server keeps its screen in an XWD file: a header of big-endian words, a colour table, the pixels.
    Colour colourAt(Spot spot) const {
        enum { kHeaderSize = 0, kBytesPerLine = 12, kColourCount = 19, kWords };
        constexpr size_t kColourSize = 12;
        std::ifstream screen(folder_ / "Xvfb_screen0", std::ios::binary);
        uint32_t header[kWords] = {};
        screen.read(reinterpret_cast<char*>(header), sizeof header);
        const size_t pixels = ntohl(header[kHeaderSize]) + ntohl(header[kColourCount]) * kColourSize;
        screen.seekg(static_cast<std::streamoff>(pixels) + spot.y / 2 * ntohl(header[kBytesPerLine]) +
                     spot.x / 2 * 4);
        Colour colour;
        for (int* channel : {&colour.blue, &colour.green, &colour.red}) *channel = screen.get();
        return colour;
    }

    ScratchFolder folder_;
    Process server_{{"Xvfb", "-displayfd", "1", "-screen", "0", "600x800x24", "-fbdir", folder_.path(),
                     "-nolisten", "tcp", "-noreset"}};
};

TEST(Window, LeadsANewPlayerFromConsentToHomeByMouseClicks) {
    const Desktop desktop;
    ASSERT_TRUE(desktop.comesUp());
    const ScratchFolder data;
    Process program(
        {programFolder() / "thimble", "--verbose", "--window", "340x605", "--data-dir", data.path()},
        {desktop.display(), "SDL_VIDEODRIVER=x11"});
    const auto logs = [&](const char* line) {
        return eventually([&] { return program.errors().find(line) != std::string::npos; }, kPatience);
    };
    ASSERT_TRUE(logs("asking for consent")) << program.errors();
    ASSERT_TRUE(desktop.takesWindow());
    ASSERT_TRUE(desktop.comesToShow(kAgree, isMint));

    ASSERT_TRUE(desktop.click(kPolicyLink));
    ASSERT_TRUE(logs("WHAT THE GAME KEEPS")) << program.errors();
    ASSERT_TRUE(desktop.comesToShow(kPolicyPage, isCream));
    ASSERT_TRUE(desktop.click(kClosePolicy));
    ASSERT_TRUE(desktop.comesToShow(kAgree, isMint));
    EXPECT_THAT(data.read("settings.json"), testing::Not(HasSubstr("yinsi_agree")));

    ASSERT_TRUE(desktop.click(kAgree));
    ASSERT_TRUE(logs("the home screen is ready")) << program.errors();
    EXPECT_TRUE(desktop.comesToShow(kStart, isMint));
    EXPECT_THAT(data.read("settings.json"), HasSubstr(R"("yinsi_agree":true)"));

    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0) << program.errors();
}

}  // namespace
}  // namespace desktop
