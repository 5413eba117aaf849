/*
 * Drives a settings store against real folders, locks, permissions and processes. A typical test
 * writes settings.json, opens a store, changes a key and then opens a second store on the same
 * folder, because what that one reads is what reached the disk. The bytes of the file, the
 * numbered names given to unreadable files and the logged warnings are checked as well. Helpers
 * run parts of a test as another user, without a free descriptor or in forked copies that take
 * orders, which fixes the sequence in which several processes read and write.
 */
#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/files/json.h"
#include "engine/files/safe_file.h"
#include "support/as_player.h"
#include "support/eventually.h"
#include "support/forked_copy.h"
#include "support/recorded_warnings.h"
#include "support/scratch_folder.h"
#include "support/settings_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using Kind = KeyValueStore::Kind;

// The test framework builds this anew for each test, so a test starts with an empty folder and no
// warnings. Tests that run several cases on folders of their own clear the warnings between cases
// where they count them, as the recorder would otherwise add up the lines of earlier cases.
class KeyValueStoreTest : public testing::Test {
protected:
    ScratchFolder folder;
    RecordedWarnings warnings;
};

TEST_F(KeyValueStoreTest, EachChangeIsOnDiskWhenTheSetterReturns) {
    // The length is given because the text holds a NUL, at which a plain C string would end: five
    // single bytes and two characters of three UTF-8 bytes make 11. The byte 0xff occurs in no
    // valid UTF-8, so the value also shows that text is stored byte for byte.
    const std::string odd("\"\\\n\0\xff礼服", 11);
    KeyValueStore store(folder / "not/yet/made");
    EXPECT_TRUE(store.getBool("sound", true));
    store.setBool("sound", false);
    store.setInt("x", INT_MIN);
    store.setString("name", odd);

    // The first store is still alive here, so whatever this one reads was written by the setters
    // and not by a save at the first one's end. The folders on the way did not exist either, and
    // the first store had to make them.
    const KeyValueStore next(folder / "not/yet/made");
    EXPECT_FALSE(next.getBool("sound", true));
    EXPECT_EQ(next.getInt("x"), INT_MIN);
    EXPECT_EQ(next.getString("name"), odd);
    EXPECT_EQ(next.getString("absent", "fallback"), "fallback");
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(KeyValueStoreTest, KeepsThePermissionsOfTheFileButNeverLocksItsOwnerOut) {
    const struct {
        const char* what;
        mode_t before;
        mode_t after;
        bool isAnothers;  // Left by root, which only a test that runs as root can make.
    } cases[] = {
        {"the mode that the player's umask gave", 0640, 0640, false},
        {"a file that its owner made read-only", 0444, 0644, false},
        {"another's file that all may read", 0004, 0604, true},
    };
    // The expected mode is the old one with reading and writing for the owner added: 0640 has both
    // already, 0444 becomes 0644 and 0004 becomes 0604. Without those two bits the next start
    // could not read or change what this one saved.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.isAnothers && !runsAsRoot()) continue;
        const ScratchFolder data;
        const fs::path file = data / "settings.json";
        if (test.isAnothers) {
            data.write("settings.json", R"({"language": 3})");
            fs::permissions(file, fs::perms(test.before));
        }
        asPlayer(data.path(), [&] {
            if (!test.isAnothers) {
                data.write("settings.json", R"({"language": 3})");
                fs::permissions(file, fs::perms(test.before));
            }
            KeyValueStore(data.path()).setInt("language", 4);
            struct stat status = {};
            ASSERT_EQ(stat(file.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, test.after) << std::oct << (status.st_mode & 07777);
            // In the last case root owned the file at first. A player cannot change an owner, so
            // this holds only if the store put a new file in the old one's place instead of
            // writing into it.
            EXPECT_EQ(status.st_uid, getuid());
            EXPECT_EQ(KeyValueStore(data.path()).getInt("language"), 4);
            EXPECT_FALSE(fs::exists(data / "settings.json.unreadable-1"));
        });
    }
}

TEST_F(KeyValueStoreTest, RunAsRootWithAPlayersHomeItLeavesThePlayersFilesThePlayers) {
    if (!runsAsRoot()) GTEST_SKIP() << "only root can make files that are another's";
    const ScratchFolder home;
    ASSERT_EQ(chown(home.path().c_str(), kNobody, kNobody), 0);
    const fs::path data = home / ".local/share/thimble";
    // Looks with lstat, so that a link would be judged by its own owner and not by its target's. A
    // mode of 0 means that the permissions are not checked, which suits files whose mode depends
    // on the umask.
    const auto expectThePlayers = [](const fs::path& made, mode_t mode) {
        struct stat status = {};
        ASSERT_EQ(lstat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_uid, kNobody) << made;
        EXPECT_EQ(status.st_gid, kNobody) << made;
        if (mode != 0) {
            EXPECT_EQ(status.st_mode & 07777, mode) << made;
        }
    };

    // What the game makes in the player's home, the folders on the way included, is the player's.
    KeyValueStore(data).setInt("language", 4);
    // The store ran as root and had to make three folders as well as the file. Each is checked by
    // itself, since handing over just the last one would leave the player with a folder of root's
    // in the middle of the path.
    for (const fs::path& made : {home / ".local", home / ".local/share", data, data / "settings.json"})
        expectThePlayers(made, 0);
    ASSERT_EQ(writeNewFile(home / "photo.png", "a photo"), std::error_code());
    expectThePlayers(home / "photo.png", 0);

    // A file that it replaces keeps its owner, group and permissions.
    fs::permissions(data / "settings.json", fs::perms(0600));
    KeyValueStore(data).setBool("sound_flag", false);
    expectThePlayers(data / "settings.json", 0600);

    asPlayer(home.path(), [&] {
        const KeyValueStore next(data);
        EXPECT_EQ(next.getInt("language"), 4);
        EXPECT_FALSE(next.getBool("sound_flag", true));
        EXPECT_FALSE(fs::exists(data / "settings.json.unreadable-1"));
        // Making a folder beside the store's own needs write permission in .local/share. Had that
        // folder stayed root's, other programs of the player would fail there, however well the
        // settings themselves could be read.
        EXPECT_TRUE(fs::create_directory(home / ".local/share/another-program"));
    });
}

TEST_F(KeyValueStoreTest, ConvertsValuesOfAnotherType) {
    folder.write("settings.json", R"({"flag": true, "digits": "7", "word": "x", "huge": 1e99, "one": 1})");
    KeyValueStore store(folder.path());
    // Also under the game's own keys, where none of these is what the game writes.
    const KeyValueStore::Claim claims[] = {{"flag", Kind::Number},
                                           {"digits", Kind::Number},
                                           {"word", Kind::Number},
                                           {"huge", Kind::Number},
                                           {"one", Kind::Flag}};
    store.claim(claims);
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_EQ(store.getInt("digits"), 7);
    // Text that is no number counts as if the key were absent, so the caller's fallback comes out.
    // A number outside the range of int is clamped instead: 1e99 reads as INT_MAX.
    EXPECT_EQ(store.getInt("word", 3), 3);
    EXPECT_EQ(store.getInt("huge"), INT_MAX);
    EXPECT_TRUE(store.getBool("one"));
    EXPECT_EQ(store.getString("one"), "1");
}

TEST_F(KeyValueStoreTest, MovesEveryUnreadableFileAsideUnderANameOfItsOwn) {
    // An empty file and a cut one are not JSON at all, while the list and null are valid JSON but
    // hold no settings. The million open brackets would overflow the stack of a parser that calls
    // itself for each level.
    const std::string damaged[] = {"", R"({"a": 1)", "[]", "null", std::string(1'000'000, '[')};
    for (const std::string& content : damaged) {
        folder.write("settings.json", content);
        KeyValueStore store(folder.path());
        EXPECT_EQ(store.getInt("a"), 0);
        store.setInt("a", 2);
        EXPECT_EQ(KeyValueStore(folder.path()).getInt("a"), 2);
    }
    EXPECT_EQ(warnings.lines.size(), std::size(damaged));
    for (size_t i = 0; i < std::size(damaged); ++i) {
        // The names count upward, so a later damaged file does not replace an earlier one: the
        // third content is still found under unreadable-3. Comparing inside EXPECT_TRUE keeps a
        // failure from printing a megabyte of brackets.
        EXPECT_TRUE(folder.read(fmt::format("settings.json.unreadable-{}", i + 1)) == damaged[i]) << i;
    }
}

TEST_F(KeyValueStoreTest, KeepsEveryReadableEntryNextToOddOnes) {
    // Valid JSON, nested 100,000 levels deep. It stands in the middle of the file, so the two
    // settings that follow it can be read only if the parser gets past it without giving up or
    // running out of stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string content = R"({"\u001b[2J": {}, "future_setting": null, "list": [1, {"x": []}],)"
                                R"( "object": {"a": "\u0000"}, "deep": )" +
                                deep + R"(, "yinsi_agree": true, "language": 3})";
    folder.write("settings.json", content);
    KeyValueStore store(folder.path());
    EXPECT_TRUE(store.getBool("yinsi_agree"));
    EXPECT_EQ(store.getInt("language"), 3);
    EXPECT_TRUE(store.getBool("future_setting", true));
    EXPECT_EQ(store.getInt("list", 5), 5);
    EXPECT_EQ(store.getString("object", "none"), "none");
    ASSERT_EQ(warnings.lines.size(), 1u);
    // Five entries hold something that is neither flag, number nor text. The warning names the
    // first three and counts the other two, which keeps the line short whatever the file holds,
    // and it shows the escape character of the first name as visible text.
    EXPECT_THAT(warnings.lines[0], HasSubstr(R"("\x1b[2J", "future_setting", "list" and 2 more)"));
    EXPECT_FALSE(fs::exists(folder / "settings.json.unreadable-1"));

    // A later version finds its entries as it left them; one nested absurdly deep is not worth keeping.
    store.setInt("object", 4);
    const rapidjson::Document before = Json::parse(content);
    const rapidjson::Document after = Json::parse(folder.read("settings.json"));
    // The member lookups below require an object; on any other value rapidjson's own assertion
    // would fail instead of this one.
    ASSERT_TRUE(after.IsObject());
    for (const char* kept : {"future_setting", "list", "\x1b[2J", "yinsi_agree", "language"}) {
        const auto entry = after.FindMember(kept);
        ASSERT_NE(entry, after.MemberEnd()) << kept;
        EXPECT_TRUE(entry->value == before[kept]) << kept;
    }
    EXPECT_FALSE(after.HasMember("deep"));
    EXPECT_EQ(KeyValueStore(folder.path()).getInt("object"), 4);
}

TEST_F(KeyValueStoreTest, ANumberTooLargeToReadCostsNothingElse) {
    // Neither 1e400 nor -2E+999 fits a double, and a plain parse would refuse the whole document
    // for them. The comment holds a single quote mark: a search for such numbers that took it for
    // the start of a string would from there on mistake names for the text between them.
    folder.write(
        "settings.json",
        R"(/* "a hand's note */ {"yinsi_agree": true, "dailyTime": 1e400, "x": -2E+999, "language": 3})");
    const KeyValueStore store(folder.path());
    EXPECT_TRUE(store.getBool("yinsi_agree"));
    EXPECT_EQ(store.getInt("language"), 3);
    EXPECT_EQ(store.getInt("dailyTime", 7), 7);
    EXPECT_FALSE(fs::exists(folder / "settings.json.unreadable-1"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_THAT(warnings.lines[0], HasSubstr(R"("dailyTime", "x")"));
}

TEST_F(KeyValueStoreTest, AQuoteInAHandsCommentCostsNothingBesideManyNumbersTooLarge) {
    std::string huge;
    // Seventy oversized numbers in one file, so giving up one or two and trying again is not
    // enough. The comments in the next list put a quote mark, or both a quote mark and a number of
    // this kind, where neither means anything.
    for (int number = 0; number < 70; ++number) huge += fmt::format(R"("n{}": -1E+99999, )", number);
    const std::string comments[] = {"// a \"quoted word\n", "/* \" */", "/* 1e400 \"*/"};
    for (const std::string& comment : comments) {
        folder.write(
            "settings.json",
            fmt::format(R"({{"yinsi_agree": true, {}{}"note": "1e99999", "language": 3, "last": 2e400}})",
                        comment, huge));
        {
            KeyValueStore store(folder.path());
            EXPECT_TRUE(store.getBool("yinsi_agree")) << comment;
            EXPECT_EQ(store.getInt("language"), 3) << comment;
            // This looks like an oversized number but is the text of a string, so it has to come
            // through unchanged while the real numbers around it are given up.
            EXPECT_EQ(store.getString("note"), "1e99999") << comment;
            EXPECT_EQ(store.getInt("n0", 7), 7) << comment;
            store.setBool("sound_flag", false);
        }
        EXPECT_FALSE(fs::exists(folder / "settings.json.unreadable-1")) << comment;
        const KeyValueStore next(folder.path());
        EXPECT_TRUE(next.getBool("yinsi_agree")) << comment;
        EXPECT_FALSE(next.getBool("sound_flag", true)) << comment;
        EXPECT_EQ(next.getString("note"), "1e99999") << comment;
    }
}

// Half a pair alone reads as one U+FFFD, and the text after it is kept: a, the half and an escaped
// A come out as a, U+FFFD, A. A whole pair in the same text is still joined into its emoji.
TEST_F(KeyValueStoreTest, HalfOfAnEscapedPairCostsNoChoice) {
    // Another program may cut a text short in the middle of an emoji that it wrote as a pair of escapes.
    const struct {
        // Written as raw strings, so the backslashes reach the file as they stand and it is the
        // JSON parser that meets the escapes, not the C++ compiler.
        const char* note;
        std::string_view read;
    } cases[] = {
        {R"(\ud83d)", "\uFFFD"},
        {R"(a\ud83d\u0041)", "a\uFFFDA"},
        {R"(\ud83d\ude00 and \ud83d)", "\U0001F600 and \uFFFD"},
        {R"(\\ud83d)", R"(\ud83d)"},  // an escaped backslash, and letters
    };
    for (const auto& test : cases) {
        folder.write("settings.json",
                     fmt::format(R"({{"yinsi_agree": true, "language": 3, "note": "{}"}})", test.note));
        {
            KeyValueStore store(folder.path());
            EXPECT_TRUE(store.getBool("yinsi_agree")) << test.note;
            EXPECT_EQ(store.getString("note"), test.read) << test.note;
            store.setBool("sound_flag", false);
        }
        EXPECT_FALSE(fs::exists(folder / "settings.json.unreadable-1")) << test.note;
        const KeyValueStore next(folder.path());
        EXPECT_EQ(next.getInt("language"), 3) << test.note;
        EXPECT_FALSE(next.getBool("sound_flag", true)) << test.note;
    }
}

TEST_F(KeyValueStoreTest, ReadsBackWholeWhateverItWrites) {
    // The cap is 1,048,576 bytes. A file of 1,000,000 has room for a small change, while one that
    // is 40 bytes short of the cap has none for a name of 4,000, so the store has to leave
    // something out.
    constexpr size_t kCap = 1 << 20;
    struct Case {
        const char* what;
        size_t bytes;
        size_t nameBytes;  // What the game sets, on top of correcting the language.
        bool othersKept;
    } const cases[] = {
        {"settings just under the cap", 1'000'000, 0, true},
        {"settings that the change takes over the cap", kCap - 40, 4000, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const ScratchFolder data;
        data.write("settings.json", settingsNearTheCap(test.bytes));
        warnings.lines.clear();
        {
            KeyValueStore store(data.path());
            ASSERT_TRUE(store.getBool("yinsi_agree"));
            const KeyValueStore::Claim rated[] = {{"has_pingfen", Kind::Flag}};
            store.claim(rated);  // The game's own, though not read yet.
            store.setInt("language", 3);
            if (test.nameBytes > 0) store.setString("name", std::string(test.nameBytes, 'n'));
        }
        // A larger file would be refused at the next start and set aside with every setting in it,
        // so the limit for writing must not exceed the one for reading.
        EXPECT_LE(fs::file_size(data / "settings.json"), kCap);
        const KeyValueStore next(data.path());
        EXPECT_TRUE(next.getBool("yinsi_agree"));
        EXPECT_EQ(next.getInt("language"), 3);
        // This run neither read nor set the key, it just claimed it. That is enough to have it
        // kept when entries are dropped to make room.
        EXPECT_TRUE(next.getBool("has_pingfen"));
        EXPECT_EQ(next.getString("name").size(), test.nameBytes);
        // The key comes from the filling that the game does not claim. It survives when there is
        // room and is the kind of entry given up when there is not; then it is absent and reads as
        // the fallback 0.
        EXPECT_EQ(next.getInt("later000000", 0), test.othersKept ? 1 : 0);
        EXPECT_FALSE(fs::exists(data / "settings.json.unreadable-1"));
        if (test.othersKept) {
            EXPECT_TRUE(warnings.lines.empty());
        } else {
            ASSERT_EQ(warnings.lines.size(), 1u);
            EXPECT_THAT(warnings.lines[0], HasSubstr("this version does not use"));
        }
    }
}

/// Takes every descriptor that the process may still open, and gives them back at the end.
class NoDescriptorsLeft {
    /// A sanitized build checks the type of an object behind a call with a pipe the first time it meets it,
    /// and takes a pipe that cannot be made for a broken object: the error categories are met while one can.
    static void meetErrorCategories() {
        for (const std::error_code error : {std::make_error_code(std::errc::io_error), std::error_code()})
            ASSERT_FALSE(error.message().empty() ||
                         error == std::error_code(ENOENT, std::generic_category()));
    }

public:
    NoDescriptorsLeft() {
        getrlimit(RLIMIT_NOFILE, &limit_);
        // A low limit, so that using it all up is quick.
        rlimit low = limit_;
        // The minimum leaves a limit that is already below 4096 as it is, so this step can lower
        // the soft limit but not raise it. The hard limit is untouched, which allows the
        // destructor to put the old value back without special rights.
        low.rlim_cur = std::min<rlim_t>(limit_.rlim_cur, 4096);
        setrlimit(RLIMIT_NOFILE, &low);
        meetErrorCategories();
        // Not a copy of standard input, which the tests may run without.
        for (int number = open("/dev/null", O_RDONLY | O_CLOEXEC); number >= 0;
             number = open("/dev/null", O_RDONLY | O_CLOEXEC))
            taken_.push_back(number);
    }
    // The descriptors and the limit have to be given back exactly once. A copy would close the
    // same numbers a second time, when they might already belong to other files.
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;
    ~NoDescriptorsLeft() {
        for (const int number : taken_) close(number);
        setrlimit(RLIMIT_NOFILE, &limit_);
    }

private:
    rlimit limit_ = {};
    std::vector<int> taken_;
};

TEST_F(KeyValueStoreTest, LeavesSettingsItCannotReadJustNowAsTheyAre) {
    constexpr std::string_view kConsent = R"({"yinsi_agree": true, "language": 3})";
    folder.write("settings.json", kConsent);
    // Optional, so that the store can be built inside the block where no descriptor is free and
    // still be used after it, and so that its end can be brought about at a chosen moment.
    std::optional<KeyValueStore> store;
    {
        const NoDescriptorsLeft none;
        store.emplace(folder.path());
    }
    // The file could not be opened, so the fallback is in force even though the setting on disk is
    // true. Having no descriptor is a passing trouble, so the file keeps its name instead of being
    // moved aside as damaged.
    EXPECT_FALSE(store->getBool("yinsi_agree"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_THAT(warnings.lines[0], HasSubstr("left as it is"));

    // Nothing of this run is written over them, and the next run has them all.
    store->setInt("language", 5);
    // Ends the store, its last occasion to write. Writing now would replace settings that it has
    // not seen with the single change it knows of.
    store.reset();
    EXPECT_EQ(folder.read("settings.json"), kConsent);
    EXPECT_FALSE(fs::exists(folder / "settings.json.unreadable-1"));
    EXPECT_TRUE(KeyValueStore(folder.path()).getBool("yinsi_agree"));
}

TEST_F(KeyValueStoreTest, ASettingsFileThatCannotBeReadForGoodIsSetAsideAndChoicesAreKeptAgain) {
    // Root may read a file whatever its mode, so the missing permission has an effect only for an
    // ordinary user.
    asPlayer(folder.path(), [&] {
        const fs::path file = folder.write("settings.json", R"({"language": 3})");
        fs::permissions(file, fs::perms::none);
        {
            KeyValueStore store(folder.path());
            EXPECT_EQ(store.getInt("language"), 0);
            store.setBool("yinsi_agree", true);
        }
        EXPECT_TRUE(KeyValueStore(folder.path()).getBool("yinsi_agree"));
        // The file keeps its mode of none, which shows that it was renamed and not copied; its
        // content could not be read in any case. Unlike a lack of descriptors, this cause would be
        // the same at each start, so waiting for it to pass would cost every later choice.
        EXPECT_EQ(fs::status(folder / "settings.json.unreadable-1").permissions(), fs::perms::none);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_THAT(warnings.lines[0], HasSubstr("moved to"));
    });
}

TEST_F(KeyValueStoreTest, TheWriteWarningSaysWhetherItsCausePasses) {
    const struct {
        const char* what;
        void (*write)(const fs::path& data);
        const char* words;
    } cases[] = {
        {"no descriptor to spare",
         [](const fs::path& data) {
             KeyValueStore store(data);
             // Made after the store, so that the settings were read normally and it is the write
             // alone that finds no descriptor. Being the later of the two it is also destroyed
             // first, so descriptors are free again when the store ends.
             const NoDescriptorsLeft none;
             store.setInt("language", 3);
         },
         "will be written at the next change"},
        {"a file where the folder should be",
         [](const fs::path& data) {
             // An empty plain file takes the name that the data folder should have, so the folder
             // can neither be made nor opened.
             std::ofstream(data / "data") << "";
             KeyValueStore(data / "data").setInt("language", 3);
         },
         "will not pass by itself"},
        {"a folder that the player may not write",
         [](const fs::path& data) {
             // The folder can still be entered and listed, but no file can be made or renamed in
             // it. Write permission is given back afterwards, without which the player could not
             // remove anything from it either.
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
             KeyValueStore(data).setInt("language", 3);
             fs::permissions(data, fs::perms::owner_all);
         },
         "will not pass by itself"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ScratchFolder data;
        asPlayer(data.path(), [&] {
            warnings.lines.clear();
            test.write(data.path());
            ASSERT_EQ(warnings.lines.size(), 1u);
            EXPECT_THAT(warnings.lines[0], HasSubstr(test.words));
        });
    }
}

TEST_F(KeyValueStoreTest, WhatTheGameNeverKeepsUnderItsOwnKeysNeverStopsAWrite) {
    // Each just under the size that is read, so that a write of it and the consent would be over it.
    constexpr size_t kBytes = (size_t{1} << 20) - 8;
    // Puts a list under a key that is claimed as a number. The filling thus sits under one of the
    // game's own names, where dropping unclaimed entries would not be enough to make room.
    std::string list = R"({"later":1,"language":[1)";
    while (list.size() < kBytes) list += ",1";
    const std::string files[] = {
        settingsWithBulkUnder("sound_flag", R"("later":1,)", kBytes),
        list + "]}",
        settingsWithBulkUnder("language", R"("later":1,"sound_flag":null,)", kBytes),
    };
    const KeyValueStore::Claim claims[] = {
        {"yinsi_agree", Kind::Flag}, {"sound_flag", Kind::Flag}, {"language", Kind::Number}};
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 40));
        const ScratchFolder data;
        data.write("settings.json", file);
        warnings.lines.clear();
        {
            KeyValueStore store(data.path());
            store.claim(claims);
            EXPECT_TRUE(store.getBool("sound_flag", true));
            EXPECT_EQ(store.getInt("language", 7), 7);
            store.setBool("yinsi_agree", true);
        }
        ASSERT_FALSE(warnings.lines.empty());
        // The last line is looked at and not the sole one, because opening the store may already
        // have logged the odd values it found.
        EXPECT_THAT(warnings.lines.back(), HasSubstr("what the game never keeps there"));
        // With the bulk gone a few short entries remain. A file still near its old size would mean
        // that the filling had been carried along.
        EXPECT_LT(fs::file_size(data / "settings.json"), 100u);
        EXPECT_TRUE(KeyValueStore(data.path()).getBool("yinsi_agree"));
    }
}

TEST_F(KeyValueStoreTest, NumbersComeBackAsTheyWent) {
    // These sit at the edges of what a double can hold: the smallest and the largest positive one,
    // the smallest with full precision, and decimals that need all 17 digits. The integer of 30
    // digits fits no integer type and has to be rounded to the nearest double.
    const char* numbers[] = {"23e77",
                             "0.1",
                             "5e-324",
                             "1.7976931348623157e308",
                             "-2.2250738585072014e-308",
                             "123456789012345678901234567890",
                             "0.30000000000000004"};
    std::string json = "{";
    std::string list;
    for (size_t i = 0; i < std::size(numbers); ++i) {
        json += fmt::format(R"("n{}": {}, )", i, numbers[i]);
        list += fmt::format("{}{}", i == 0 ? "" : ", ", numbers[i]);
    }
    folder.write("settings.json", json + R"("list": [)" + list + "]}");
    // Changing an unrelated key makes the store write the whole file again, so each number is
    // parsed and printed once on its way to the checks below.
    KeyValueStore(folder.path()).setInt("language", 3);

    const KeyValueStore next(folder.path());
    const rapidjson::Document written = Json::parse(folder.read("settings.json"));
    ASSERT_TRUE(written.IsObject());
    for (size_t i = 0; i < std::size(numbers); ++i) {
        SCOPED_TRACE(numbers[i]);
        // strtod gives the reference value and the comparisons are exact, with no tolerance: an
        // error in the last bit, as from a fast but inexact parser, is a failure. The list checks
        // the same for numbers nested in an entry that the store just carries along.
        const double number = std::strtod(numbers[i], nullptr);
        EXPECT_EQ(next.getString(fmt::format("n{}", i)), fmt::format("{}", number));
        EXPECT_EQ(written["list"][static_cast<unsigned>(i)].GetDouble(), number);
        EXPECT_EQ(Json::parse(numbers[i]).GetDouble(), number);
    }
}

TEST_F(KeyValueStoreTest, ALockHeldForAMomentDelaysOnlyTheWritesItMeets) {
    FolderLock held(folder.path());
    KeyValueStore store(folder.path());
    const auto start = std::chrono::steady_clock::now();
    store.setInt("language", 3);
    // The wait is measured and not assumed, so the limit for the later changes, half of it,
    // follows from the store's own patience.
    const auto waited = std::chrono::steady_clock::now() - start;
    // Once found busy, the lock is not waited for again: a later change takes far less than the wait. The
    // quickest of a few counts, as any one of them may meet a burst of work beside it on a busy machine,
    // while a change that waited again would take the whole wait every time.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int change = 0; change < 5; ++change) {
        const auto before = std::chrono::steady_clock::now();
        store.setBool("yinsi_agree", change % 2 == 0);
        store.saveIfDue();
        quickest = std::min(quickest, std::chrono::steady_clock::now() - before);
    }
    EXPECT_LT(quickest, waited / 2);
    // The changes exist in memory alone so far. Six of them met the lock, yet one warning is
    // logged, so a lock that stays does not fill the log.
    EXPECT_FALSE(fs::exists(folder / "settings.json"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_THAT(warnings.lines[0], HasSubstr("locked by another program"));

    held.letGo();
    // Calls saveIfDue again and again, as a game does at each frame, since a single call need not
    // be the one that looks at the lock.
    ASSERT_TRUE(eventually([&] {
        store.saveIfDue();
        return fs::exists(folder / "settings.json");
    }));
    const KeyValueStore next(folder.path());
    EXPECT_TRUE(next.getBool("yinsi_agree"));
    EXPECT_EQ(next.getInt("language"), 3);
    // A later change is written at once.
    store.setInt("language", 4);
    EXPECT_EQ(KeyValueStore(folder.path()).getInt("language"), 4);
}

TEST_F(KeyValueStoreTest, ALockHeldForGoodCostsNoChoice) {
    FolderLock held(folder.path());
    KeyValueStore store(folder.path());
    store.setBool("yinsi_agree", true);
    // The lock is still held throughout this wait. The file can appear only because the store in
    // the end writes without it, preferring a possible clash with another writer to losing the
    // player's choice.
    ASSERT_TRUE(eventually([&] {
        store.saveIfDue();
        return fs::exists(folder / "settings.json");
    }));
    EXPECT_TRUE(KeyValueStore(folder.path()).getBool("yinsi_agree"));
    held.letGo();
}

TEST_F(KeyValueStoreTest, NamesItsFolderInTheLogOnlyWithVisibleEscapes) {
    // The folder comes from the environment, which another user of the computer may have set.
    const fs::path data = folder / "data\x1b]0;owned\x07\x1b[2J";
    folder.write(data / "settings.json", "not settings");
    KeyValueStore(data).setInt("language", 3);
    FolderLock held(data);
    KeyValueStore(data).setInt("language", 4);
    held.letGo();
    // One line for the file that was no JSON and one for the lock, so two different messages that
    // contain the folder's path are checked. Each must show the escape character as a backslash,
    // an x and its two digits.
    ASSERT_EQ(warnings.lines.size(), 2u);
    for (const std::string& line : warnings.lines) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        EXPECT_THAT(line, HasSubstr("data\\x1b]0;owned\\x07"));
    }
}

TEST_F(KeyValueStoreTest, ReadsWhatAHandLeftInTheFile) {
    // None of these is strict JSON: there are comments of both kinds, a comma after the last
    // entry, and NaN and Infinity, once at the top and once inside a list. A strict reader would
    // set the file aside and lose the choices with it.
    const std::string files[] = {
        "// the player's own note\n{\"yinsi_agree\": true, \"language\": 8}",
        R"({"yinsi_agree": true, /* kept */ "language": 8,})",
        R"({"yinsi_agree": true, "language": 8, "x": NaN, "y": [-Infinity]})",
    };
    for (const std::string& file : files) {
        folder.write("settings.json", file);
        {
            KeyValueStore store(folder.path());
            EXPECT_TRUE(store.getBool("yinsi_agree")) << file;
            EXPECT_EQ(store.getInt("language"), 8) << file;
            store.setBool("sound_flag", false);
        }
        EXPECT_FALSE(fs::exists(folder / "settings.json.unreadable-1")) << file;
        const KeyValueStore next(folder.path());
        EXPECT_TRUE(next.getBool("yinsi_agree")) << file;
        EXPECT_FALSE(next.getBool("sound_flag", true)) << file;
    }
}

constexpr std::string_view kSettings = R"({"yinsi_agree": true, "language": 3})";
// Differs from the settings above in both values, so a store that followed a link out of the
// folder would give itself away in what it reads, and one that wrote through it would change this
// text.
constexpr std::string_view kOutsider = R"({"yinsi_agree": false, "language": 9})";

/// Plants trouble in a data folder, beside the first draft's name linked to a file outside it. Gives a
/// descriptor to hold open, or -1.
using Plant = int (*)(const ScratchFolder& data, const fs::path& outsider);

// One way to spoil a data folder, with what should become of it. Where movedAside is not_found the
// settings stay readable, and the test takes from this field whether to expect the stored values
// or the fallbacks.
const struct Damage {
    const char* what;
    Plant plant;
    fs::file_type movedAside;  // What ends up under the first name for an unreadable file.
    const char* warning;       // Words in the one line expected; empty when all is well.
} kDamages[] = {
    {"only the draft's name linked",
     [](const ScratchFolder& data, const fs::path&) {
         data.write("settings.json", kSettings);
         return -1;
     },
     fs::file_type::not_found, ""},
    {"the file linked to a device",
     [](const ScratchFolder& data, const fs::path&) {
         // Reading /dev/zero never comes to an end, so a store that opened whatever bears the name
         // and read to the end would hang and use up memory.
         fs::create_symlink("/dev/zero", data / "settings.json");
         return -1;
     },
     fs::file_type::symlink, "it is a link"},
    {"the file linked outside",
     [](const ScratchFolder& data, const fs::path& outsider) {
         fs::create_symlink(outsider, data / "settings.json");
         return -1;
     },
     fs::file_type::symlink, "it is a link"},
    {"a pipe",
     [](const ScratchFolder& data, const fs::path&) {
         // Opening a pipe for reading normally blocks until someone opens it for writing, which
         // nobody does here. The store has to find out what it is without waiting on it.
         mkfifo((data / "settings.json").c_str(), 0644);
         return -1;
     },
     fs::file_type::fifo, "not a plain file"},
    {"a file over 1 MB",
     [](const ScratchFolder& data, const fs::path&) {
         const auto padding = std::string(1'100'000, ' ');
         // The blanks go in right after the opening brace, so the text is still valid JSON with
         // the same settings. It is refused for its size alone, 1,100,000 bytes and more against a
         // cap of 1,048,576.
         data.write("settings.json", std::string(kSettings).insert(1, padding));
         return -1;
     },
     fs::file_type::regular, "larger than 1 MB"},
    {"the folder locked by another program",
     [](const ScratchFolder& data, const fs::path&) {
         data.write("settings.json", kSettings);
         const int held = open(data.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         // Such a lock belongs to the opened descriptor and not to the process. The store, which
         // opens the folder for itself, is therefore shut out although it runs in the same
         // process, and the lock lasts until the caller closes the descriptor returned.
         flock(held, LOCK_EX);
         return held;
     },
     fs::file_type::not_found, "locked by another program"},
};

/// The name that a write tries first for its draft.
fs::path firstDraft(const ScratchFolder& data) {
    return data / ("settings.json" + std::string(kDraftSuffix));
}

/// How far the memory of a copy of this process grows above what it held when it started to do `work`, in
/// kilobytes; -1 when that could not be measured. The copy's peak starts afresh, whatever this one did
/// before.
long peakGrowthInKilobytes(const std::function<void()>& work) {
    // VmHWM is the most resident memory that the process has had at one time, in kilobytes. The
    // name with its colon takes six characters, and stol skips the blanks before the number.
    const auto peak = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
        }
        return -1L;
    };
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(20);  // A store that blocks ends the copy instead of hanging the test.
        close(ends[0]);
        const long before = peak();
        work();
        const long growth = before < 0 ? -1 : peak() - before;
        [[maybe_unused]] const ssize_t written = write(ends[1], &growth, sizeof growth);
        // Leaves at once, without running the destructors or exit handlers that the copy
        // inherited. Otherwise the copy would go on with the remaining tests and clean up folders
        // that the first process still uses.
        _exit(0);
    }
    // The parent must give up its own writing end. If the copy dies before it reports, the read
    // below then meets the end of the pipe and returns, where it would otherwise wait forever.
    close(ends[1]);
    long growth = -1;
    // A failed fork is tested first, so that nothing is read when there is no copy to write. A
    // read of any other length, such as 0 after the copy was killed, counts as not measured.
    if (copy < 0 || read(ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(ends[0]);
    if (copy > 0) waitpid(copy, nullptr, 0);
    return growth;
}

TEST_F(KeyValueStoreTest, ADamagedFolderNeitherStallsTheGameNorReachesBeyondIt) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        warnings.lines.clear();
        const ScratchFolder data;
        const fs::path outsider = folder.write("outsider.json", kOutsider);
        // A store that opened its draft by this name and followed the link would overwrite the
        // outside file with settings.
        fs::create_symlink(outsider, firstDraft(data));
        const int held = damage.plant(data, outsider);
        const bool isLocked = held >= 0;
        // The settings count as kept just where nothing is to be moved aside, which covers the
        // clean folder and the locked one. In the other cases the store starts from its fallbacks,
        // false and 0.
        const bool keepsSettings = damage.movedAside == fs::file_type::not_found;

        const auto start = std::chrono::steady_clock::now();
        // A store that blocks is ended by the signal after 20 seconds, which stops the whole test
        // program. The alarm is called off once the store is gone, or it would strike in a later
        // case.
        alarm(20);
        {
            KeyValueStore store(data.path());
            EXPECT_EQ(store.getBool("yinsi_agree"), keepsSettings);
            EXPECT_EQ(store.getInt("language"), keepsSettings ? 3 : 0);
            // Two changes to one key, so that both a first and a repeated write meet the trouble,
            // and the 0 read back below must be the later one.
            store.setInt("sound_flag", 1);
            store.setInt("sound_flag", 0);
        }
        alarm(0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

        EXPECT_EQ(contentOf(outsider), kOutsider);
        if (*damage.warning) {
            ASSERT_EQ(warnings.lines.size(), 1u);
            EXPECT_THAT(warnings.lines[0], HasSubstr(damage.warning));
        } else {
            EXPECT_TRUE(warnings.lines.empty());
        }
        EXPECT_EQ(fs::symlink_status(data / "settings.json.unreadable-1").type(), damage.movedAside);
        // Even under another program's lock, what the player chose is written as the game ends.
        EXPECT_EQ(KeyValueStore(data.path()).getInt("sound_flag", -1), 0);
        std::error_code error;
        // The planted link is still there and still points outside, so the store went past the
        // taken name and used another for its draft. With the error argument a missing link gives
        // an empty path, and so a failed check, instead of an exception.
        EXPECT_EQ(fs::read_symlink(firstDraft(data), error), outsider);
        if (isLocked) close(held);
    }
}

TEST_F(KeyValueStoreTest, WhatLiesInADamagedFolderCostsLittleMemory) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        const ScratchFolder data;
        const int held = damage.plant(data, folder.write("outsider.json", kOutsider));
        const long growth = peakGrowthInKilobytes([&data] {
            KeyValueStore store(data.path());
            store.setInt("sound_flag", 1);
        });
        // The measurement gives -1 when it fails, which would pass the upper limit unnoticed.
        EXPECT_GE(growth, 0);
        // The limit is 16 MB, far above what a file within the size cap needs, yet soon passed by
        // a store that read on from an endless device.
        EXPECT_LT(growth, 16 * 1024);
        if (held >= 0) close(held);
    }
}

TEST_F(KeyValueStoreTest, GoesOnWithoutAWritableFolderAndCatchesUpLater) {
    // A plain file stands where the path needs a folder, so making the data folder fails until it
    // is removed.
    const auto obstacle = folder.write("file", "");
    KeyValueStore store(obstacle / "data");
    store.setInt("a", 1);
    store.setInt("b", 2);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(warnings.lines.size(), 1u);

    std::filesystem::remove(obstacle);
    // The value is the one the store already holds, yet the call still leads to a write because
    // earlier changes are waiting. That write carries the key a along, which is what the fresh
    // store looks for.
    store.setInt("b", 2);
    EXPECT_EQ(KeyValueStore(obstacle / "data").getInt("a"), 1);
}

TEST_F(KeyValueStoreTest, KillsDuringWritesNeverLoseASetting) {
    KeyValueStore(folder.path()).setInt("language", 7);
    // Each kill comes a little later than the one before. On a machine so busy that the writer has not come
    // to a single write by then, the rounds go on until it has.
    int count = 0;
    for (int round = 0; round < 200 || (count == 0 && round < 2000); ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            KeyValueStore store(folder.path());
            // The writer has no way out of this loop; its only end is the kill below, which comes
            // at an arbitrary point of reading, writing or renaming.
            for (;;) store.setInt("count", store.getInt("count") + 1);
        }
        // The delay grows from 1 millisecond in the first round to about 11 in round 199, in steps
        // of 50 microseconds, so the kills are spread over many points of the writer's work.
        usleep(1000 + round * 50);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        const KeyValueStore left(folder.path());
        // Set once before the first round and not touched by the writer's own changes. It would be
        // lost if a kill could leave a half-written file under the real name, or a new file made
        // from nothing.
        ASSERT_EQ(left.getInt("language"), 7) << "round " << round;
        count = left.getInt("count");
    }
    // Without a single finished write, the rounds above would have shown nothing.
    EXPECT_GT(count, 0);

    // The next write clears away the drafts that the killed copies left behind.
    KeyValueStore(folder.path()).setInt("count", 0);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"settings.json"});
}

/// A copy of the game in a process of its own, with its own store on the folder, which it reads as it
/// starts. Each order sets one number: "language 3".
ForkedCopy copyOfTheGame(const fs::path& folder) {
    // The folder is captured by value, because the function's argument may be gone by the time the
    // work runs. The store is built inside the outer function and shared with the inner one, so it
    // lives on from one order to the next.
    return ForkedCopy([folder]() -> ForkedCopy::Perform {
        auto store = std::make_shared<KeyValueStore>(folder);
        return [store](std::string_view order) {
            int value = 0;
            char key[48] = {};
            // At most 47 characters are read into the 48 of the buffer, which leaves one for the
            // closing NUL. The order is first made a string, as a string_view need not end in a
            // NUL.
            if (std::sscanf(std::string(order).c_str(), "%47s %d", key, &value) == 2)
                store->setInt(key, value);
        };
    });
}

TEST_F(KeyValueStoreTest, TwoCopiesOfTheGameOnOneFolderLoseNothingOfEachOther) {
    struct Change {
        int copy;
        const char* key;
        int value;
    };
    const struct {
        const char* what;
        std::vector<Change> changes;
        std::map<std::string, int> written;
    } cases[] = {
        {"the first copy first",
         {{0, "language", 2}, {1, "sound_flag", 0}, {0, "has_pingfen", 1}, {1, "trophy1_x", 5}},
         {{"language", 2}, {"sound_flag", 0}, {"has_pingfen", 1}, {"trophy1_x", 5}, {"yinsi_agree", 1}}},
        {"the second copy first",
         {{1, "sound_flag", 0}, {0, "language", 2}, {1, "trophy1_x", 5}, {0, "has_pingfen", 1}},
         {{"language", 2}, {"sound_flag", 0}, {"has_pingfen", 1}, {"trophy1_x", 5}, {"yinsi_agree", 1}}},
        {"both set one key, the later with what it read at start",
         {{0, "language", 2}, {1, "language", 3}, {1, "sound_flag", 0}},
         {{"language", 3}, {"sound_flag", 0}, {"yinsi_agree", 1}}},
        {"both set one key, the earlier once more afterwards",
         {{1, "language", 5}, {0, "language", 2}, {1, "sound_flag", 0}, {0, "language", 2}},
         {{"language", 2}, {"sound_flag", 0}, {"yinsi_agree", 1}}},
    };
    // In the third case the second copy sets 3, the very value it read at its start, and this must
    // still replace the 2 written meanwhile. In the fourth, its later write of sound_flag must not
    // bring back its own earlier 5. A store that compared with, or wrote out, its old view of the
    // file would fail one of them.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ScratchFolder data;
        data.write("settings.json", kSettings);
        {
            // Both copies exist before the first change is ordered, so each works from a view that
            // the other soon makes out of date. They end with this block, before the file is read
            // below.
            ForkedCopy copies[] = {copyOfTheGame(data.path()), copyOfTheGame(data.path())};
            for (const Change& change : test.changes)
                copies[change.copy].order(fmt::format("{} {}", change.key, change.value));
        }
        const KeyValueStore written(data.path());
        for (const auto& [key, value] : test.written) EXPECT_EQ(written.getInt(key, -1), value) << key;
        EXPECT_TRUE(warnings.lines.empty());
    }
}

/// Another program that writes the settings as the store does, but slowly, as on a disk that takes its time.
/// "hold" takes the folder's lock and reads the file; "write KEY VALUE" sets that number in what it read,
/// writes that beside the file, puts it in the file's place and lets go of the lock.
ForkedCopy slowWriter(const fs::path& folder) {
    return ForkedCopy([folder]() -> ForkedCopy::Perform {
        // What the first order takes and reads is needed again by the second, so it is held in
        // shared pointers that the returned function keeps. An order to write without a hold
        // before it would find empty text and fail the check for an object.
        auto lock = std::make_shared<int>(-1);
        auto read = std::make_shared<std::string>();
        return [folder, lock, read](std::string_view order) {
            if (order == "hold") {
                *lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                ASSERT_EQ(flock(*lock, LOCK_EX), 0);
                *read = contentOf(folder / "settings.json");
                return;
            }
            char key[48] = {};
            int value = 0;
            ASSERT_EQ(std::sscanf(std::string(order).c_str(), "write %47s %d", key, &value), 2);
            rapidjson::Document settings = Json::parse(*read);
            ASSERT_TRUE(settings.IsObject()) << *read;
            // rapidjson adds a member without looking for one of the same name, so the old entry
            // has to go first or the file would hold the key twice.
            settings.RemoveMember(key);
            settings.AddMember(rapidjson::Value(key, settings.GetAllocator()), rapidjson::Value(value),
                               settings.GetAllocator());
            const fs::path draft = folder / "settings.json.slow";
            std::ofstream(draft) << Json::write(settings);
            // A rename replaces the file in one step, so a reader finds either the old content or
            // the new. The lock is released after it, as another writer let in earlier could have
            // its work overwritten.
            fs::rename(draft, folder / "settings.json");
            close(std::exchange(*lock, -1));
        };
    });
}

TEST_F(KeyValueStoreTest, AChangeMadeWhileAnotherCopyWritesSlowlyOutlastsTheEnd) {
    folder.write("settings.json", kSettings);
    ForkedCopy slow = slowWriter(folder.path());
    std::optional<KeyValueStore> store(std::in_place, folder.path());
    // From here on the other copy holds the lock and the old content, with language 3. The change
    // to 5 below is therefore missing from what it is about to write.
    slow.order("hold");
    store->setInt("language", 5);
    // This copy ends while the other is still writing what it read before the change.
    std::thread end([&] { store.reset(); });
    // The store ends on a thread of its own because its end may wait for the lock, and it is this
    // order that releases it. Done in turn on one thread, the first could not finish before the
    // second was given.
    slow.order("write sound_flag 0");
    end.join();

    const KeyValueStore written(folder.path());
    // The slow copy put back language 3 with its own sound_flag. Reading 5 together with that flag
    // shows that the store wrote after it and merged its change into the file as it then stood.
    EXPECT_EQ(written.getInt("language"), 5);
    EXPECT_FALSE(written.getBool("sound_flag", true));
    EXPECT_TRUE(written.getBool("yinsi_agree"));
}

TEST_F(KeyValueStoreTest, AChangeThatWentAheadOfALongWriteIsWrittenAgainOnceTheWriteIsDone) {
    folder.write("settings.json", kSettings);
    ForkedCopy slow = slowWriter(folder.path());
    KeyValueStore store(folder.path());
    slow.order("hold");
    store.setInt("language", 5);
    // Each look first gives the store the chance to write that a frame of the game would give,
    // then reads the disk through a fresh store, since the first one would answer from memory.
    const auto languageOnDisk = [&] {
        store.saveIfDue();
        return KeyValueStore(folder.path()).getInt("language");
    };
    // A lock held this long is gone ahead of, so that the change is on disk whatever holds the lock.
    ASSERT_TRUE(eventually([&] { return languageOnDisk() == 5; }));
    // The other copy's write puts back the file as it read it, with a change of its own.
    slow.order("write sound_flag 0");
    // The slow write has just returned language to 3, after the store had already brought its
    // change to disk. The store must remember that it went ahead without the lock and look at the
    // file again, and in writing 5 once more it must keep the other's sound_flag.
    EXPECT_TRUE(eventually([&] { return languageOnDisk() == 5; }));
    EXPECT_FALSE(KeyValueStore(folder.path()).getBool("sound_flag", true));
}

TEST_F(KeyValueStoreTest, ALaterChoiceOfAnotherCopyOutlastsWhatWentAheadOfTheLock) {
    folder.write("settings.json", R"({"yinsi_agree": true, "sound_flag": false})");
    FolderLock held(folder.path());
    KeyValueStore store(folder.path());
    store.setBool("sound_flag", true);
    // Waits until the change is on disk although the lock is held, which means that it was written
    // ahead of the lock. The case depends on this: the other copy must start from a file that
    // already has it.
    ASSERT_TRUE(eventually([&] {
        store.saveIfDue();
        return KeyValueStore(folder.path()).getBool("sound_flag");
    }));
    held.letGo();
    // Another copy, which reads the file as it now stands, turns the music off again.
    copyOfTheGame(folder.path()).order("sound_flag 0");
    // This copy finds that the other had read what it wrote, and lets the later choice stand.
    ASSERT_TRUE(eventually([&] {
        store.saveIfDue();
        // The disappearance of this text from the file is taken as the sign that the store has
        // settled its early write. Checking the flag alone would prove little, as it could be read
        // before the store has looked at the file again.
        return folder.read("settings.json").find("written_ahead") == std::string::npos;
    }));
    EXPECT_FALSE(KeyValueStore(folder.path()).getBool("sound_flag", true));
    EXPECT_TRUE(KeyValueStore(folder.path()).getBool("yinsi_agree"));
}

TEST_F(KeyValueStoreTest, ManyCopiesThatChangeSettingsAtOnceLoseNoneOfTheirLastValues) {
    // As the game does: a change, then a look at the lock at every frame until the next, and the end.
    constexpr int kCopies = 8;
    constexpr int kChanges = 200;
    constexpr int kRounds = 1;
    constexpr auto kFrame = std::chrono::milliseconds(16);
    for (int round = 0; round < kRounds; ++round) {
        const ScratchFolder data;
        std::vector<pid_t> copies;
        // Empties the output buffers before the first fork, so that no copy inherits waiting text
        // and prints it a second time.
        std::fflush(nullptr);
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                alarm(60);
                {
                    KeyValueStore store(data.path());
                    for (int value = 1; value <= kChanges; ++value) {
                        // Each copy writes a key of its own, and they all share one file. A copy
                        // that wrote back an old view of the file would set another's count back,
                        // and after the other's last change nobody would put it right, so the
                        // final value would fall short of 200.
                        store.setInt(fmt::format("copy{}", copy), value);
                        store.saveIfDue();
                        std::this_thread::sleep_for(kFrame);
                    }
                }
                // The block above has already ended the store, which gives it a last chance to
                // write what the lock held up. This call runs no destructors, so inside the block
                // it would cut that off.
                _exit(0);
            }
            copies.push_back(pid);
        }
        for (const pid_t copy : copies) {
            int status = 0;
            waitpid(copy, &status, 0);
            // A copy ended by its alarm has not exited by itself and fails here, so a store that
            // stalls is noticed even if the values happen to be right.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const KeyValueStore written(data.path());
        for (int copy = 0; copy < kCopies; ++copy)
            EXPECT_EQ(written.getInt(fmt::format("copy{}", copy)), kChanges) << "round " << round;
    }
}

TEST_F(KeyValueStoreTest, AFileDamagedBetweenTwoChangesIsSetAsideAndCostsNoChoice) {
    KeyValueStore store(folder.path());
    store.setInt("language", 2);
    // Damages the file behind the store's back while the store still holds language 2 in memory.
    // The next change has to look at the file again before it writes, and finds that it cannot be
    // merged with.
    folder.write("settings.json", "{\"language\": 2, \"sound");
    store.setBool("sound_flag", false);

    EXPECT_EQ(folder.read("settings.json.unreadable-1"), "{\"language\": 2, \"sound");
    const KeyValueStore next(folder.path());
    // This was not part of the change that met the damage. It comes from what the store still had
    // in memory, so the new file is more than the one key just set.
    EXPECT_EQ(next.getInt("language"), 2);
    EXPECT_FALSE(next.getBool("sound_flag", true));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_THAT(warnings.lines[0], HasSubstr("not a JSON object"));
}

}  // namespace
}  // namespace engine
