#include <gmock/gmock.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/folders.h"
#include "desktop/java_machine.h"
#include "desktop/startup_error.h"
#include "engine/audio/audio_player.h"
#include "engine/java/jni_bridge.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/render/window.h"
#include "game/app/game.h"
#include "game/core/data_manager.h"
#include "game/services/sdk_manager.h"
#include "support/eventually.h"
#include "support/scratch_folder.h"
#include "support/web_links.h"

namespace desktop {
namespace {

using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

/// What UTF-8 would make of the code point, were it not a surrogate.
std::string utf8(uint32_t code) {
    const auto byte = [](uint32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) return {byte(code)};
    if (code < 0x800) return {byte(0xc0 | code >> 6), byte(0x80 | (code & 0x3f))};
    if (code < 0x10000)
        return {byte(0xe0 | code >> 12), byte(0x80 | (code >> 6 & 0x3f)), byte(0x80 | (code & 0x3f))};
    return {byte(0xf0 | code >> 18), byte(0x80 | (code >> 12 & 0x3f)), byte(0x80 | (code >> 6 & 0x3f)),
            byte(0x80 | (code & 0x3f))};
}

/// The real virtual machine, which checks every JNI call and complains on standard output.
class Jni : public testing::Test {
protected:
    static JavaVM* machine() {
        static const JavaMachine shared({
            .simulatedAds = true,
            .onQuit = engine::Engine::requestQuit,
            .extraOptions = {"-Xcheck:jni", "-Xmx8m",
                             "-Djava.class.path=" + (programFolder() / "thimble.jar:" ECHO_JAR).string()},
        });
        return shared.get();
    }

    Jni() { testing::internal::CaptureStdout(); }
    ~Jni() override {
        const std::string complaints = testing::internal::GetCapturedStdout();
        EXPECT_EQ(complaints, "");
    }

    std::string echo(std::string_view text) {
        EXPECT_TRUE(java.callVoid("Echo", "keep", text));
        const engine::JavaText kept = java.callString("Echo", "kept");
        return kept.answered() ? kept.text : "no answer";
    }

    engine::JniBridge java{machine()};
};

TEST_F(Jni, TheGameAndItsJavaLayerTalkInBothDirections) {
    const ScratchFolder folder;
    engine::Window window({.offscreen = true});
    const auto audio = engine::openSoundDevice();
    engine::Engine engine({window, *audio, java, RESOURCE_FOLDER, folder.path()});
    game::launch("http://127.0.0.1:1");
    auto& sdk = game::SDKManager::getInstance();
    auto& data = game::DataManager::getInstance();
    const auto bothAdsLoad = [&] {
        return eventually([&] {
            engine.step();
            return sdk.isRewardVideoLoader() && data.getInterstitialSuccess();
        });
    };
    EXPECT_EQ(sdk.getBannerHeight(), 105);

    // The installed apps are reported on the main thread, and the ads from Java's own.
    data.setAppList({"stale"});
    sdk.onAllInit();
    EXPECT_TRUE(data.getAppList().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(sdk.getBannerSuccess());
    ASSERT_TRUE(bothAdsLoad());
    EXPECT_TRUE(sdk.getBannerSuccess());

    sdk.showRewardVideo();
    sdk.showInterstial();
    EXPECT_FALSE(sdk.isRewardVideoLoader() || data.getInterstitialSuccess());
    ASSERT_TRUE(bothAdsLoad());

    // The reports that the desktop never makes are linked all the same.
    for (const char* report : {"onRewardVideoClose", "noNetwork", "isNetwork"}) {
        EXPECT_TRUE(java.callVoid("org/stagekit/lib/ADRewardVideoManager", report)) << report;
    }
    EXPECT_TRUE(java.callVoid("org/stagekit/lib/ADBannerManager", "onBannerClose"));
    EXPECT_TRUE(data.getBannerClose());

    sdk.onExit();
    engine.run();  // Returns only because of that.
}

TEST_F(Jni, WhatIsMissingOrThrowsIsSkippedAndToldApart) {
    EXPECT_FALSE(java.callVoid("no/such/Class", "fail"));
    EXPECT_FALSE(java.callVoid("Echo", "absent"));
    EXPECT_FALSE(java.callVoid("Echo", "keep"));
    EXPECT_FALSE(java.callVoid("Echo", "fail"));

    using engine::JavaCall;
    const std::pair<std::pair<const char*, const char*>, JavaCall> calls[] = {
        {{"no/such/Class", "answer"}, JavaCall::Missing},
        {{"Echo", "absent"}, JavaCall::Missing},
        {{"Echo", "keep"}, JavaCall::Missing},  // It takes a text and gives none.
        {{"Echo", "failToAnswer"}, JavaCall::Failed},
        {{"BrokenOnLoad", "answer"}, JavaCall::Failed},
        {{"BrokenOnLoad", "answer"}, JavaCall::Failed},  // And so it stays.
        {{"Echo", "nothing"}, JavaCall::Answered},
    };
    for (const auto& [method, call] : calls) {
        const engine::JavaText answer = java.callString(method.first, method.second);
        EXPECT_EQ(answer.call, call) << method.first << "." << method.second;
        EXPECT_EQ(answer.text, "");
    }
    std::thread([this] {
        EXPECT_EQ(echo("from another thread"), "from another thread");
        machine()->DetachCurrentThread();
    }).join();
}

/// The log while photos are taken: the warnings, which come on the game's thread, and what is handed over,
/// which comes on the Java layer's own.
class PhotoLog {
public:
    PhotoLog() {
        engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            const std::scoped_lock lock(mutex_);
            (level == engine::log::Level::Warning ? warnings_ : handedOver_).emplace_back(line);
        });
    }
    ~PhotoLog() { engine::log::setSink({}); }
    PhotoLog(const PhotoLog&) = delete;
    PhotoLog& operator=(const PhotoLog&) = delete;

    std::vector<std::string> takeWarnings() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(warnings_, {});
    }
    std::vector<std::string> warnings() const {
        const std::scoped_lock lock(mutex_);
        return warnings_;
    }
    std::vector<std::string> handedOver() const {
        const std::scoped_lock lock(mutex_);
        return handedOver_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> warnings_;
    std::vector<std::string> handedOver_;
};

TEST_F(Jni, APicturesFolderThatHangsCostsAPhotoButNeitherTheGameNorTheNextPhoto) {
    constexpr const char* kPhotos = "org/stagekit/lib/StalledPictures";
    PhotoLog log;
    const auto takeWarnings = [&] { return log.takeWarnings(); };
    const auto handedOverSoFar = [&] { return log.handedOver(); };
    const auto nextPath = [&] { return java.callString(kPhotos, "nextPath").text; };
    const auto save = [&] { EXPECT_TRUE(java.callVoid(kPhotos, "save")); };
    const ScratchFolder album;
    const std::string written = album.write("written.png", "photo");
    ASSERT_TRUE(java.callVoid(kPhotos, "answer", written));
    EXPECT_EQ(nextPath(), written);
    save();

    // The first lookup hangs, and the next photo does not start another behind it, nor wait for it again.
    // Neither is the photo before handed over as this one.
    const auto waits = [&] { return java.callString(kPhotos, "waits").text; };
    EXPECT_EQ(nextPath(), "");
    save();
    EXPECT_EQ(waits(), "1");
    EXPECT_EQ(nextPath(), "");
    save();
    EXPECT_EQ(waits(), "1");
    EXPECT_EQ(java.callString(kPhotos, "lookups").text, "2");
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("does not answer"), HasSubstr("does not answer")));

    // A late answer is good for the photo after, and the path for the one after that is looked for at once.
    const std::string late = album.write("late.png", "photo");
    ASSERT_TRUE(java.callVoid(kPhotos, "answer", late));
    EXPECT_TRUE(eventually([&] { return nextPath() == late; }));
    EXPECT_TRUE(eventually([&] { return java.callString(kPhotos, "lookups").text == "3"; }));
    const std::string next = album.write("next.png", "photo");
    ASSERT_TRUE(java.callVoid(kPhotos, "answer", next));
    EXPECT_TRUE(eventually([&] { return nextPath() == next; }));
    EXPECT_EQ(waits(), "1");
    takeWarnings();  // Of the photos asked for before each answer came, which were not taken.

    // The folder hangs as the photo is handed over: the game goes on at once, and the photo follows once the
    // folder answers. The hand-overs come in the order of the taps, so by then every one before has come.
    ASSERT_TRUE(eventually([&] { return !handedOverSoFar().empty(); }));
    ASSERT_TRUE(java.callVoid(kPhotos, "hangOnHandOvers"));
    save();
    EXPECT_EQ(java.callString(kPhotos, "looksOnTheAskingThread").text, "0");
    EXPECT_THAT(handedOverSoFar(), ElementsAre(HasSubstr(written)));
    // Behind it, a few more taps wait, and no more.
    EXPECT_TRUE(eventually([&] { return java.callString(kPhotos, "looksWaiting").text == "1"; }));
    for (int tap = 0; tap < 9; ++tap) save();
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("not handed over")));
    ASSERT_TRUE(java.callVoid(kPhotos, "answerHandOvers"));
    EXPECT_TRUE(eventually([&] { return handedOverSoFar().size() >= 10; }));
    const std::vector<std::string> all = handedOverSoFar();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_THAT(all.front(), HasSubstr(written));
    EXPECT_THAT(std::vector(all.begin() + 1, all.end()), Each(HasSubstr(next)));
}

TEST_F(Jni, ThePicturesFolderIsLookedAtOnlyByHelpersThatNoPhotoWaitsForTwice) {
    constexpr const char* kPhotos = "org/stagekit/lib/ApartPictures";
    PhotoLog log;
    const auto ask = [&](const char* method) { return java.callString(kPhotos, method).text; };
    const auto save = [&] { EXPECT_TRUE(java.callVoid(kPhotos, "save")); };
    const ScratchFolder album;
    const std::string ownProcess = ask("ownProcess");

    // The real lookup and the real look at the photo are each done by a process of their own.
    ASSERT_TRUE(java.callVoid(kPhotos, "useFolder", (album / "Mine").string()));
    const std::string photo = (album / "Mine/thimble-photo-1.png").string();
    EXPECT_EQ(ask("nextPath"), photo);
    const std::string lookedUpBy = ask("answeredBy");
    EXPECT_NE(lookedUpBy, ownProcess);
    EXPECT_NE(lookedUpBy, "0");
    album.write("Mine/thimble-photo-1.png", "photo");
    save();
    EXPECT_TRUE(eventually([&] { return !log.handedOver().empty(); }));
    EXPECT_THAT(log.handedOver(), ElementsAre(HasSubstr(photo)));
    EXPECT_NE(ask("answeredBy"), lookedUpBy);
    EXPECT_NE(ask("answeredBy"), ownProcess);
    EXPECT_THAT(log.warnings(), ElementsAre());

    // Helpers that hang cost the photos but hold neither the game nor more than one helper of each kind.
    const std::string hangs = album.write("hangs", "");
    ASSERT_TRUE(java.callVoid(kPhotos, "useHelpersThatHang", album.path().string()));
    EXPECT_EQ(ask("nextPath"), (album / "thimble-photo-1.png").string());
    for (int tap = 0; tap < 10; ++tap) save();
    EXPECT_TRUE(eventually([&] { return ask("helpersRunning") == "1"; }));
    for (int request = 0; request < 3; ++request) EXPECT_EQ(ask("nextPath"), "");
    EXPECT_EQ(ask("helpersRunning"), "2");
    EXPECT_THAT(log.warnings(), ElementsAre(HasSubstr("not handed over"), HasSubstr("not taken"),
                                            HasSubstr("not taken"), HasSubstr("not taken")));

    // Once the folder answers, the helpers end, and the looks that waited say that they saw no photo.
    std::filesystem::remove(hangs);
    EXPECT_TRUE(eventually([&] { return log.warnings().size() == 4 + 9; }));
    EXPECT_TRUE(eventually([&] { return ask("helpersRunning") == "0"; }));
    EXPECT_EQ(log.handedOver().size(), 1u);
}

/// Whether the Java layer would open the link.
bool javaOpens(engine::JniBridge& java, const std::string& link) {
    constexpr const char* kLinks = "org/stagekit/lib/Links";
    EXPECT_TRUE(java.callVoid(kLinks, "check", link));
    return java.callString(kLinks, "verdict").text == "true";
}

TEST_F(Jni, TheJavaLayerAndTheGameTakeTheSameLinksForWebAddresses) {
    const auto opens = [&](const std::string& link) {
        const bool opened = javaOpens(java, link);
        EXPECT_EQ(opened, engine::isWebAddress(link)) << link;
        return opened;
    };
    // The game's own cases, but for bytes that are not UTF-8, which reach Java as U+FFFD.
    for (const auto& [link, isWeb] : kLinkCases) EXPECT_EQ(opens(std::string(link)), isWeb) << link;
    std::vector<std::string> unseens(std::begin(kUnseenCharacters), std::end(kUnseenCharacters));
    unseens.emplace_back("\u2000");
    for (const std::string& unseen : unseens) {
        EXPECT_FALSE(opens(fmt::format("https://good{}.example/", unseen))) << unseen;
        EXPECT_FALSE(opens(fmt::format("https://good.example/{}a", unseen))) << unseen;
    }

    // Both checks asked about every code point in the path and in the host, in hexadecimal ranges of those
    // that they refuse.
    const std::pair<std::string, std::string> places[] = {{"https://good.example/a", "b"},
                                                          {"https://go", "od.example/"}};
    for (const auto& [before, after] : places) {
        std::string place = before;
        place += "*";
        place += after;
        ASSERT_TRUE(java.callVoid("org/stagekit/lib/Links", "refuseWithin", place));
        std::string refused;
        // Where the run of refused code points that is under way began, if one is.
        constexpr uint32_t kNoRun = UINT32_MAX;
        uint32_t first = kNoRun;
        for (uint32_t code = 0; code <= 0x110000; ++code) {
            // A surrogate comes as UTF-8 would write it, which is no UTF-8.
            std::string link = before;
            link += utf8(code);
            link += after;
            const bool isRefused = code <= 0x10ffff && !engine::isWebAddress(link);
            if (isRefused && first == kNoRun) first = code;
            if (!isRefused && first != kNoRun) {
                refused += fmt::format("{}{:x}-{:x}", refused.empty() ? "" : " ", first, code - 1);
                first = kNoRun;
            }
        }
        EXPECT_EQ(java.callString("org/stagekit/lib/Links", "refused").text, refused) << place;
    }
}

TEST_F(Jni, TheJavaLayerOpensNoLinkThatTheGameRefuses) {
    // Links strung together at random from the pieces whose reading matters: ports, brackets, what a '%'
    // writes, and the characters that a host may not hold.
    constexpr std::string_view kStarts[] = {"http://", "https://", "HTTPS://", "http:///", "http:"};
    constexpr std::string_view kPieces =
        "a example.com 0 1 00 ff FFFF fe80 12345 : : :: . [ ] % 25 %25 %2f %41 %5b %3a %00 %7f %20 1.2.3.4 "
        "01.2.3.4 255 65535 65536 99999 \xc3\xa9 eth0 ! | ~ _ - @ \\ / ? # + * ' $ { < = , ; & ( ^ ` \" "
        "abcdefghijklmnop";
    std::vector<std::string_view> pieces;
    for (size_t at = 0, end = 0; at < kPieces.size(); at = end + 1) {
        end = std::min(kPieces.find(' ', at), kPieces.size());
        pieces.push_back(kPieces.substr(at, end - at));
    }
    std::mt19937 random(7);
    const auto any = [&random](const auto& choices) {
        return choices[std::uniform_int_distribution<size_t>(0, std::size(choices) - 1)(random)];
    };
    int opened = 0;
    for (int tries = 0; tries < 20'000; ++tries) {
        std::string link(any(kStarts));
        for (int piece = std::uniform_int_distribution(1, 9)(random); piece > 0; --piece) link += any(pieces);
        const bool isWeb = engine::isWebAddress(link);
        opened += isWeb;
        if (!isWeb) {
            EXPECT_FALSE(javaOpens(java, link)) << link;
        }
    }
    EXPECT_GT(opened, 1000);  // Enough are web addresses for the refused ones to lie close to them.
}

TEST_F(Jni, AnyBytesCrossSafely) {
    for (const std::string& text : {""s, "a\0b"s, "é礼服👗\U0010FFFF"s}) EXPECT_EQ(echo(text), text);

    const std::pair<const char*, const char*> broken[] = {
        {"\xff", "\uFFFD"},
        {"\x80z", "\uFFFDz"},
        {"\xe7\xa4z", "\uFFFDz"},
        {"z\xf0\x9f", "z\uFFFD"},
        {"\xc0\xaf", "\uFFFD"},
        {"\xed\xa0\x80", "\uFFFD"},
        {"\xf4\x90\x80\x80", "\uFFFD"},
    };
    for (const auto& [bytes, text] : broken) EXPECT_EQ(echo(bytes), text);
    EXPECT_EQ(java.callString("Echo", "halfAPair").text, "a\uFFFD");

    std::string noise(100'000, 0);
    std::ranges::generate(noise, std::mt19937());
    const std::string mended = echo(noise);
    EXPECT_TRUE(echo(mended) == mended);
}

TEST_F(Jni, NoLocalReferenceLeaks) {
    // Together these strings are twice the size of Java's heap.
    const std::string large(1 << 17, 'x');
    for (int i = 0; i < 128; ++i) ASSERT_EQ(echo(large).size(), large.size());
}

TEST(JavaMachine, SaysSoWhenThereIsNoRuntime) {
    EXPECT_THROW(JavaMachine({.libraries = {"/nowhere/libjvm.so"}}), StartupError);
}

}  // namespace
}  // namespace desktop
