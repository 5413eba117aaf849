#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>

#include "support/recorded_warnings.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

class KeyValueStoreTest : public testing::Test {
protected:
    ScratchFolder folder;
    RecordedWarnings warnings;
};

TEST_F(KeyValueStoreTest, EachChangeIsOnDiskWhenTheSetterReturns) {
    const std::string odd("\"\\\n\0\xff礼服", 11);
    KeyValueStore store(folder / "not/yet/made");
    EXPECT_TRUE(store.getBool("sound", true));
    store.setBool("sound", false);
    store.setInt("x", INT_MIN);
    store.setString("name", odd);

    const KeyValueStore next(folder / "not/yet/made");
    EXPECT_FALSE(next.getBool("sound", true));
    EXPECT_EQ(next.getInt("x"), INT_MIN);
    EXPECT_EQ(next.getString("name"), odd);
    EXPECT_EQ(next.getString("absent", "fallback"), "fallback");
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(KeyValueStoreTest, ConvertsValuesOfAnotherType) {
    folder.write("settings.json", R"({"flag": true, "digits": "7", "word": "x", "huge": 1e99, "one": 1})");
    const KeyValueStore store(folder.path());
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_EQ(store.getInt("digits"), 7);
    EXPECT_EQ(store.getInt("word", 3), 3);
    EXPECT_EQ(store.getInt("huge"), INT_MAX);
    EXPECT_TRUE(store.getBool("one"));
    EXPECT_EQ(store.getString("one"), "1");
}

TEST_F(KeyValueStoreTest, MovesEveryUnreadableFileAsideUnderANameOfItsOwn) {
    const std::string damaged[] = {"", R"({"a": 1)", "[]", R"({"a": 1, "b": {}})",
                                   std::string(1'000'000, '[')};
    for (const std::string& content : damaged) {
        folder.write("settings.json", content);
        KeyValueStore store(folder.path());
        EXPECT_EQ(store.getInt("a"), 0);
        store.setInt("a", 2);
        EXPECT_EQ(KeyValueStore(folder.path()).getInt("a"), 2);
    }
    EXPECT_EQ(warnings.lines.size(), std::size(damaged));
    for (size_t i = 0; i < std::size(damaged); ++i) {
        EXPECT_TRUE(folder.read(fmt::format("settings.json.unreadable-{}", i + 1)) == damaged[i]) << i;
    }
}

TEST_F(KeyValueStoreTest, GoesOnWithoutAWritableFolderAndCatchesUpLater) {
    const auto obstacle = folder.write("file", "");
    KeyValueStore store(obstacle / "data");
    store.setInt("a", 1);
    store.setInt("b", 2);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(warnings.lines.size(), 1u);

    std::filesystem::remove(obstacle);
    store.setInt("b", 2);
    EXPECT_EQ(KeyValueStore(obstacle / "data").getInt("a"), 1);
}

TEST_F(KeyValueStoreTest, KillsDuringWritesNeverLoseASetting) {
    KeyValueStore(folder.path()).setInt("language", 7);
    for (int round = 0; round < 200; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            KeyValueStore store(folder.path());
            for (;;) store.setInt("count", store.getInt("count") + 1);
        }
        usleep(1000 + round * 50);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        ASSERT_EQ(KeyValueStore(folder.path()).getInt("language"), 7) << "round " << round;
    }
    EXPECT_GT(KeyValueStore(folder.path()).getInt("count"), 0);
}

}  // namespace
}  // namespace engine
