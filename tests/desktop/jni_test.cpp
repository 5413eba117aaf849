#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

#include "desktop/folders.h"
#include "desktop/java_machine.h"
#include "desktop/startup_error.h"
#include "engine/java/jni_bridge.h"

namespace desktop {
namespace {

using namespace std::string_literals;

/// The real virtual machine, which checks every JNI call and complains on standard output.
class Jni : public testing::Test {
protected:
    static JavaVM* machine() {
        static const JavaMachine shared({
            .simulatedAds = true,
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
        return java.callString("Echo", "kept").value_or("no answer");
    }

    engine::JniBridge java{machine()};
};

TEST_F(Jni, WhatIsMissingOrThrowsIsSkipped) {
    EXPECT_FALSE(java.callVoid("no/such/Class", "fail"));
    EXPECT_FALSE(java.callVoid("Echo", "absent"));
    EXPECT_FALSE(java.callVoid("Echo", "keep"));
    EXPECT_FALSE(java.callVoid("Echo", "fail"));
    EXPECT_FALSE(java.callString("Echo", "failToAnswer"));
    EXPECT_EQ(java.callString("Echo", "nothing"), "");
    std::thread([this] {
        EXPECT_EQ(echo("from another thread"), "from another thread");
        machine()->DetachCurrentThread();
    }).join();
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
    EXPECT_EQ(java.callString("Echo", "halfAPair"), "a\uFFFD");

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
