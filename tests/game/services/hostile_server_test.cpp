/*
 * Runs the whole game against a local server whose lists, names, icon addresses and pictures are
 * malformed or hostile, and checks what the player sees, what is asked for again, what is logged
 * and which links are opened. The fixture puts one bad icon among good ones in two of the lists
 * and then plays through the exit dialog and the page behind it. The remaining tests need no bad
 * icon: they follow control characters into the log, odd links to the opener, and floods of commas
 * or names into the list of installed apps.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/log/log.h"
#include "game/services/app_manager.h"
#include "game/services/sdk_manager.h"
#include "request_timing.h"
#include "support/app_server.h"
#include "support/hostile_pictures.h"
#include "support/player.h"

namespace {

/// One bad icon among good ones, as anyone on the path between the game and its server could send it.
struct HostileIcon {
    const char* name;
    /// Where the icon is, and what is answered there. A target that does not start with "/" is the whole
    /// address, which the game must never ask for.
    std::string target;
    // Null where the address itself is the trouble: nothing is then set up at the target, and the
    // test counts that no request arrives.
    AppServer::Answer (*answer)();
    /// How often it may be asked for in a minute, by each of the two lists that hold it.
    int leastAsked = 1;
    int mostAsked = 1;
};

AppServer::Answer refused() { return {.body = "no", .status = 404}; }

// With waits of 1, 2, 4, 8, 16 and 32 seconds the requests fall at about 0, 1, 3, 7, 15 and 31
// seconds, and the next at 63 is past the minute: six, so 5 to 7 are allowed. With waits of 20 and
// 40 they fall at 0, 20 and 60. The address with a zero byte states its length of 10, since a
// plain literal would end at that byte.
const HostileIcon kIcons[] = {
    {"Refused", "/bad", refused},
    {"OverTheCap", "/bad", [] { return AppServer::Answer{std::string(5 << 20, 'x')}; }},
    {"NoPicture", "/bad", [] { return AppServer::Answer{"<html>not a picture</html>"}; }},
    {"HugeStatedPng", "/bad", [] { return AppServer::Answer{hostile::pngStating(65536, 65536)}; }},
    {"DecoyJpegHeader", "/bad", [] { return AppServer::Answer{hostile::decoyHeaderJpeg()}; }},
    {"ScanFlood", "/bad", [] { return AppServer::Answer{hostile::scanFloodJpeg()}; }},
    // After 1, 2, 4, 8, 16 and 32 seconds.
    {"ServerError", "/bad", [] { return AppServer::Answer{.body = "later", .status = 503}; }, 5, 7},
    {"TimedOut", "/bad", [] { return AppServer::Answer{.status = 408}; }, 5, 7},
    {"TooManyRequests", "/bad", [] { return AppServer::Answer{.status = 429}; }, 5, 7},
    // After 20 and 40 seconds, as it asks.
    {"TooManyRequestsForAWhile", "/bad", [] { return AppServer::Answer{.status = 429, .retryAfter = "20"}; },
     3, 4},
    {"NeverAnswers", "/bad", [] { return AppServer::Answer{.hangs = true}; }},
    {"LineBreaks", "/crlf\r\nX-Injected: 1", nullptr, 0, 0},
    {"Nul", std::string("/nul\0/gems", 10), nullptr, 0, 0},
    {"EndlessAddress", "/" + std::string(300'000, 'a'), nullptr, 0, 0},
    {"NotTheWeb", "file:///etc/passwd", nullptr, 0, 0},
};

// GoogleTest calls this to print the parameter; otherwise it would dump the raw bytes of the
// struct.
void PrintTo(const HostileIcon& icon, std::ostream* out) { *out << icon.name; }

class HostileServer : public testing::TestWithParam<HostileIcon> {
protected:
    HostileServer() {
        const HostileIcon& icon = GetParam();
        if (icon.answer) server.answer(icon.target, icon.answer());
        // The target goes through JSON escapes, so that the game's parser hands on the real line
        // breaks and zero byte instead of refusing the list.
        const std::string bad = server.app(kBad, kBad, jsonText(icon.target));
        server.answer(AppServer::kExit, AppServer::listOf({good("A", "/bakery"), bad, good("B", "/gems")}));
        std::vector<std::string> hot;
        // The name is the address without its slash, so "/balloon" becomes the app "balloon".
        for (const char* icon : {"/balloon", "/gems", "/crown", "/castle"})
            hot.push_back(good(icon + 1, icon));
        // Second place leaves good icons on both sides. The page then has five hot apps and one
        // new one, the 6 that the test waits for; the exit list has 3.
        hot.insert(hot.begin() + 1, bad);
        server.answer(AppServer::kHot, AppServer::listOf(hot));
        server.answer(AppServer::kNew, AppServer::listOf({good("New", "/bakery")}));
    }

    /// The text as it stands between the quotes of a JSON string.
    static std::string jsonText(std::string_view text) {
        std::string json;
        for (const char byte : text) {
            // Without the cast, bytes from 0x80 up could be negative and be escaped as control
            // characters. Quotes and backslashes are not escaped, so no target may hold them.
            const auto code = static_cast<unsigned char>(byte);
            json += code < 0x20 ? fmt::format("\\u{:04x}", code) : std::string(1, byte);
        }
        return json;
    }

    std::string good(const std::string& name, const std::string& icon) const {
        return server.app(name, name, icon);
    }

    /// How often the bad icon was asked for, also where an address was cut short on its way.
    long asked() const {
        const std::string& target = GetParam().target;
        if (!target.starts_with('/')) return 0;
        // Without a line break the search gives npos and the limit of 16 holds, so the endless
        // address is looked for as "/" and 15 letters. "/crlf\r\nX-Injected: 1" is looked for as
        // "/crlf", and the next line cuts the one with the zero byte to "/nul".
        const std::string start = target.substr(0, std::min<size_t>(target.find_first_of("\r\n", 0), 16));
        const std::string wanted = start.substr(0, start.find('\0'));
        return std::ranges::count_if(server.requests(),
                                     [&](const auto& asked) { return asked.starts_with(wanted); });
    }

    static constexpr const char* kBad = "Bad";
    // Must stand before the player, which takes its address while being built and has to be
    // destroyed first.
    AppServer server;
    Player player{{.server = server.address()}};
};

INSTANTIATE_TEST_SUITE_P(Icon, HostileServer, testing::ValuesIn(kIcons),
                         [](const auto& test) { return test.param.name; });

/// The slots of a view that show an app, by the app's name.
std::map<std::string, const Sprite*> shownApps(const Node& root) {
    std::map<std::string, const Sprite*> apps;
    for (const Node* child : root.children()) {
        // A slot without the child gives null here, and the cast of null stays null, so it is
        // passed over.
        if (const auto* icon = dynamic_cast<const Sprite*>(child->child("app_icon"));
            icon && child->isVisible())
            apps[child->name()] = icon;
        // Hidden children are searched too, and of two apps with one name only the first found is
        // kept.
        apps.merge(shownApps(*child));
    }
    return apps;
}

void expectEveryGoodIconShown(Player& player, const std::string& view, size_t apps) {
    const auto shown = [&] { return shownApps(player.node(view)); };
    player.waitForNetwork({"every app of " + view, [&] { return shown().size() == apps; }});
    for (const auto& [name, icon] : shown()) {
        // Checks both directions at once: the bad app must have no texture, and each other app
        // must have one.
        EXPECT_EQ(name == "Bad", !icon->texture()) << view << ": " << name;
    }
}

TEST_P(HostileServer, FillsEverySlotWithAGoodIconAndAsksForABadOneOnceOrEverLessOften) {
    SDKManager::getInstance().onAppList("");
    player.startAt(CURRENTSCENE::Home);
    player.stepper = inStepWithTheServer(player, &server);
    player.pressBack();
    expectEveryGoodIconShown(player, "tuichu_view", 3);
    player.tap("more_apps");
    expectEveryGoodIconShown(player, "app_view", 6);

    // A minute on, for each of the two lists that hold it: what failed for good was asked for once, or never
    // when its address is no address; the rest after 1, 2, 4 ... seconds.
    player.wait(60);
    // Twice the bounds, as the exit list and the hot list each hold the bad icon: a server error
    // gives 10 to 14 requests in all.
    EXPECT_GE(asked(), 2 * GetParam().leastAsked);
    EXPECT_LE(asked(), 2 * GetParam().mostAsked);
}

TEST(HostileNames, ReachTheLogOnlyAsVisibleEscapes) {
    std::vector<std::string> lines;
    engine::log::setSink([&lines](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
    AppServer server;
    // The doubled backslashes leave JSON escapes in the answer, which turn into real control
    // characters only when the game parses it.
    const std::string escapes = "\\u001b]0;owned\\u0007\\u001b[2J\\u0000\\r\\n\\u007f";
    server.answerAllLists(AppServer::listOf({server.app("Name" + escapes, "package" + escapes, "/bakery"),
                                             server.app("Icon", "icon", "/bad" + escapes)}));
    {
        // The player lives in a block of its own, so that what is logged while it shuts down is
        // still caught before the sink is taken away.
        Player player({.server = server.address()});
        SDKManager::getInstance().onAppList("installed\u001b[2J");
        player.waitForNetwork({"the lists", [] { return AppManager::getInstance().IsTuiChu(); }});
        player.wait(2);
    }
    // The sink refers to the local lines and must not outlive them.
    engine::log::setSink({});
    ASSERT_FALSE(lines.empty());
    bool quoted = false;
    for (const std::string& line : lines) {
        // At least one line has to show the name in its escaped form; otherwise the loop would
        // also pass if the name had never been logged.
        quoted |= line.find("Name\\x1b]0;owned\\x07") != std::string::npos;
        for (const char byte : line) {
            const auto code = static_cast<unsigned char>(byte);
            EXPECT_FALSE((code < 0x20 && byte != '\t' && byte != '\n') || code == 0x7f) << line;
        }
    }
    EXPECT_TRUE(quoted);
}

TEST(HostileLinks, ReachTheOpenerOnlyAsWebAddresses) {
    const Player player;
    // Each link is paired with whether it may be opened. Refused are a space, the right-to-left
    // override U+202E, the control character U+0085, the line separator U+2028, another scheme,
    // and a word that reads like a command line option.
    const std::pair<std::string, bool> links[] = {
        {"https://example.com/?id=com.example.castle", true},
        {"https://example.com/?id=a b", false},
        {"https://example.com/?id=\xe2\x80\xae"
         "kpa.exe",
         false},
        {"https://example.com/?id=\xc2\x85x", false},
        {"https://example.com/?id=\xe2\x80\xa8x", false},
        {"javascript:alert(1)", false},
        {"--help", false},
    };
    for (const auto& [link, opened] : links) {
        // Calls pile up in the record, so the difference is what this one link caused.
        const int before = player.java.count("onApp " + link);
        SDKManager::getInstance().onApp(link);
        EXPECT_EQ(player.java.count("onApp " + link) - before, opened ? 1 : 0) << link;
    }
}

TEST(InstalledApps, KeepNoEmptyNameAndOnlyAsManyAsAPhoneCouldHold) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}}, {",,,", {}}, {"a,,b,", {"a", "b"}}, {",a", {"a"}}, {"a", {"a"}}};
    for (const auto& [text, names] : cases) EXPECT_EQ(SDKManager::installedApps(text), names) << text;

    // Ten million empty names must neither be kept nor count as installed apps.
    const std::string flood(10'000'000, ',');
    EXPECT_TRUE(SDKManager::installedApps(flood).empty());
    std::string many;
    // Five names more than the limit: the surplus is dropped from the end, so the first one is
    // still "app0".
    for (size_t app = 0; app < SDKManager::kMostInstalledApps + 5; ++app) many += fmt::format("app{},", app);
    const auto kept = SDKManager::installedApps(many);
    EXPECT_EQ(kept.size(), SDKManager::kMostInstalledApps);
    EXPECT_EQ(kept.front(), "app0");
}

}  // namespace
