#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <thread>

#include "desktop/folders.h"
#include "desktop/java_machine.h"
#include "desktop/startup_error.h"
#include "engine/audio/audio_player.h"
#include "engine/java/jni_bridge.h"
#include "engine/log/log.h"
#include "engine/render/window.h"
#include "game/app/game.h"
#include "game/core/data_manager.h"
#include "game/services/sdk_manager.h"
#include "support/eventually.h"
#include "support/scratch_folder.h"

namespace desktop {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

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

TEST_F(Jni, APicturesFolderThatHangsCostsAPhotoButNeitherTheGameNorTheNextPhoto) {
    constexpr const char* kPhotos = "org/stagekit/lib/StalledPictures";
    std::vector<std::string> lines;
    engine::log::setSink([&](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
    const auto nextPath = [&] { return java.callString(kPhotos, "nextPath").text; };
    const auto savedAfter = [&](const std::string& path) {
        lines.clear();
        EXPECT_EQ(nextPath(), path);
        EXPECT_TRUE(java.callVoid(kPhotos, "save"));
        return lines;
    };
    const ScratchFolder album;
    const std::string written = album.write("written.png", "photo");
    ASSERT_TRUE(java.callVoid(kPhotos, "answer", written));
    EXPECT_THAT(savedAfter(written), ElementsAre(HasSubstr(written)));

    // The first lookup hangs, and the next photo does not start another behind it. Neither is the photo
    // before handed over as this one.
    for (int photo = 0; photo < 2; ++photo)
        EXPECT_THAT(savedAfter(""), ElementsAre(HasSubstr("does not answer")));
    EXPECT_EQ(java.callString(kPhotos, "lookups").text, "2");

    // A late answer is good for the photo after.
    const std::string late = album.write("late.png", "photo");
    ASSERT_TRUE(java.callVoid(kPhotos, "answer", late));
    EXPECT_TRUE(eventually([&] { return nextPath() == late; }));
    EXPECT_EQ(java.callString(kPhotos, "lookups").text, "2");
    engine::log::setSink({});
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
