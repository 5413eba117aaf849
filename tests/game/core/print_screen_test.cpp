/*
 * Takes photos in the running game and follows them from the camera button to the Java layer and
 * the file on disk. Tapping photo or email asks Java for a path, writes the file if that photo has
 * none yet, and hands it over. Java's answers can be changed and the file writer can be made to
 * hang, which is how the failing cases are brought about. The recorded calls show how far a photo
 * got.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "engine/render/image.h"
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "support/eventually.h"
#include "support/play_show.h"
#include "support/recorded_warnings.h"

namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// Starts a test with a photo open on the Show screen, taken but not yet written: a path is first
// asked for when one of its buttons is tapped.
class Photo : public testing::Test {
protected:
    explicit Photo(Device device = kPhone) : player({.device = device}) {
        // As the Java layer does, a new name each time.
        player.java.answering["getSDPictures"] = [this] { return photoPath(++named); };
        player.startAt(CURRENTSCENE::Show);
        settleOnStage(player);
        openCamera(player);
        player.tap("zhaoxiang");
        player.wait(0.3);
    }

    /// What the Java layer is asked after tapping these buttons.
    std::vector<std::string> callsAfter(std::initializer_list<const char*> buttons) {
        // Forgets earlier calls, so the result holds only what these taps caused.
        player.java.calls.clear();
        for (const char* button : buttons) player.tap(button);
        player.wait(0.4);
        return player.java.calls;
    }

    std::filesystem::path photoPath(int number) const { return album / fmt::format("photo-{}.png", number); }

    // Declared before the player and so destroyed after it: the game has ended before the folder
    // it writes to goes away.
    ScratchFolder album;
    int named = 0;
    Player player;
};

TEST_F(Photo, IsWrittenOnceAndHandedOverAsOftenAsAsked) {
    // The path is asked for once: email reuses the file that photo wrote.
    EXPECT_THAT(callsAfter({"photo", "email"}),
                ElementsAre("getSDPictures", "savePrintScreen", "sendEmailPrintScreen"));
    closePhoto(player);
    player.tap("zhaoxiang");
    EXPECT_THAT(callsAfter({"email"}), ElementsAre("getSDPictures", "sendEmailPrintScreen"));
}

TEST_F(Photo, ThatCannotBeWrittenIsNotHandedOverAndCanBeTriedAgain) {
    // The photo before was written and handed over; nothing that is not written may pass for it.
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures", "savePrintScreen"));
    closePhoto(player);
    player.tap("zhaoxiang");
    // The fault is met twice, by photo and by email. Neither may reach a call that hands the photo
    // over, both ask for a path anew, and each leaves one warning that gives the reason. The fault
    // is then undone for the next case.
    const auto refused = [&](const std::function<void()>& answer, const char* why) {
        const RecordedWarnings warnings;
        answer();
        EXPECT_THAT(callsAfter({"photo", "email"}), ElementsAre("getSDPictures", "getSDPictures")) << why;
        EXPECT_THAT(warnings.lines, AllOf(SizeIs(2), Each(HasSubstr(why))));
        player.java.throwing.clear();
        player.java.answers.erase("getSDPictures");
    };
    refused([&] { player.java.throwing.insert("getSDPictures"); }, "failed");
    refused([&] { player.java.answers["getSDPictures"] = ""; }, "no file");
    refused([&] { player.java.answers["getSDPictures"] = album / "no-such-folder" / "photo.png"; },
            "no-such-folder");
    refused([&] { player.java.answers["getSDPictures"] = "photo.png"; }, "not a full path");
    // A C string ends at the zero byte, so this path could pass for photo.png; the check below
    // shows that no such file was filled.
    refused([&] { player.java.answers["getSDPictures"] = album.path().string() + "/photo.png\0.txt"s; },
            "not a full path");
    EXPECT_EQ(album.read("photo.png"), "");

    player.java.answers["getSDPictures"] = album / "photo.png";
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures", "savePrintScreen"));
    EXPECT_FALSE(album.read("photo.png").empty());
}

TEST_F(Photo, IsHandedOverWithoutAFileWhenTheJavaLayerWantsNone) {
    // No answer at all differs from the empty answer refused above: the photo is still handed
    // over.
    player.java.answering.erase("getSDPictures");
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures", "savePrintScreen"));
}

TEST_F(Photo, IsNeverWrittenThroughALinkButUnderTheNextName) {
    // Another program took the name after the Java layer chose it.
    const ScratchFolder outside;
    const auto precious = outside.write("precious", "mine");
    // The link sits on the next name to be given out. After the two requests below that name is
    // number named - 1, and the photo went to number named.
    std::filesystem::create_symlink(precious, photoPath(named + 1));
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures", "getSDPictures", "savePrintScreen"));
    EXPECT_EQ(contentOf(precious), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(photoPath(named - 1)));
    EXPECT_EQ(Image::decode(contentOf(photoPath(named))).size(), windowSize());
}

TEST_F(Photo, APicturesFolderThatHangsCostsThatPhotoAndNeverTheGame) {
    const auto album = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(this->album.path()))
            names.push_back(entry.path().filename());
        // Reading a folder gives its entries in no fixed order.
        std::ranges::sort(names);
        return names;
    };
    const RecordedWarnings warnings;
    player.newFiles->hang();
    // The game waits for it only briefly: a photo that the folder has not taken by then is not taken, and
    // one tapped while the folder still holds the last one is not either.
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures"));
    EXPECT_THAT(callsAfter({"email"}), ElementsAre("getSDPictures"));
    EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("did not take it within half a second"),
                                            HasSubstr("still taking an earlier one")));
    // The second photo was turned away before a write began, though it had already used up the
    // name photo-2.
    EXPECT_EQ(player.newFiles->writesBegun(), 1);
    EXPECT_THAT(album(), testing::IsEmpty()) << "no half-written photo shows under its name";

    // Once the folder answers, the late photo is there whole, and the next one takes a name of its own.
    player.newFiles->answer();
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures", "savePrintScreen"));
    EXPECT_THAT(album(), ElementsAre("photo-1.png", "photo-3.png"));
    for (const int photo : {1, 3}) EXPECT_EQ(Image::decode(contentOf(photoPath(photo))).size(), windowSize());
}

TEST_F(Photo, TheGameEndsWithoutWaitingForAFolderThatHangs) {
    player.newFiles->hang();
    EXPECT_THAT(callsAfter({"photo"}), ElementsAre("getSDPictures"));
    player.restart();
    EXPECT_EQ(player.newFiles->writesDone(), 0) << "the end waited for the folder";
    player.newFiles->answer();
    // The write goes on after the restart, so its end has to be polled for.
    EXPECT_TRUE(eventually([&] { return player.newFiles->writesDone() == 1; }));
}

TEST_F(Photo, KeepsEveryTouchAndClosesOnceEitherWay) {
    for (int round = 0; round < 6; ++round) {
        player.tap("cancel");
        EXPECT_FALSE(EffectLayer::getInstance().isVisible());
        player.java.calls.clear();
        const Node& mount = *player.node("core").parent();
        // Three taps close one photo, so the banner is asked for once.
        for (int taps = 0; taps < 3; ++taps) player.tap("close");
        player.wait(0.8);
        EXPECT_LT(mount.position().x, 1.5f * windowSize().width);
        EXPECT_GE(mount.rotation(), -15);
        player.waitFor(isGone("core"), 1);
        EXPECT_EQ(player.java.count("showBanner"), 1);
        EXPECT_TRUE(EffectLayer::getInstance().isVisible());
        ASSERT_NE(findNode("zhaoxiang_view"), nullptr);
        player.tap("zhaoxiang");
        player.wait(0.3);
    }
}

TEST_F(Photo, NeverCatchesABlink) {
    closePhoto(player);
    // Waits for the blink to show, so that the tap comes at the worst moment.
    player.waitFor(isShown("ren/biyan"));
    player.tap("zhaoxiang");
    EXPECT_FALSE(canBeSeen(findNode("ren/biyan")));
}

class PhotoOverBanner : public Photo {
protected:
    PhotoOverBanner() : Photo(kTallPhone) {}
};

TEST_F(PhotoOverBanner, ShowsTheWholeStageUprightAndNoControls) {
    player.tap("photo");
    const Image photo = Image::decode(contentOf(photoPath(1)));
    ASSERT_EQ(photo.size(), windowSize());
    // Full opacity everywhere means that the photo has no empty strip at its edges.
    EXPECT_TRUE(std::ranges::all_of(photo.pixels(), [](Pixel pixel) { return pixel.a == 255; }));

    // What stays on screen without the controls is what the photo should hold.
    for (Node* control : {findNode("zhaoxiang_view"), static_cast<Node*>(&ButtonLayer::getInstance()),
                          static_cast<Node*>(&UiLayer::getInstance())})
        control->setVisible(false);
    const Image bare = player.engine().screenshot();
    // One of them may have blinked since.
    const auto same = std::inner_product(photo.pixels().begin(), photo.pixels().end(), bare.pixels().begin(),
                                         0.0, std::plus(), std::equal_to());
    // The sum counts pixels that are equal at the same place, so a flipped or shifted photo would
    // fall short; one percent is left for the blink.
    EXPECT_GT(same / static_cast<double>(bare.pixels().size()), 0.99);
}

}  // namespace
