#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <tuple>

#include "desktop/folders.h"
#include "desktop/process.h"
#include "support/as_player.h"
#include "support/eventually.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using Words = Process::Words;

/// A user's home, with stand-ins for the browser and the mail program that write down their arguments.
class JavaLayer : public testing::Test {
protected:
    JavaLayer() {
        for (const char* program : {"bin/xdg-open", "bin/xdg-email"}) {
            fs::permissions(home.write(program, "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$0.calls\"\n"),
                            fs::perms::owner_all);
        }
    }

    /// The answers, one a line.
    std::string call(Words steps, Words variables = {}) {
        steps.insert(steps.begin(), programFolder() / "thimble-java-probe");
        variables.insert(variables.begin(),
                         {"HOME=" + home.path().string(), "PATH=" + (home / "bin").string()});
        Process probe(steps, variables);
        EXPECT_EQ(probe.wait(), 0) << probe.errors();
        errors = probe.errors();
        return probe.output();
    }

    std::string callsOf(const std::string& program) const {
        const std::string file = "bin/" + program + ".calls";
        eventually([&] { return !home.read(file).empty(); });
        return home.read(file);
    }

    ScratchFolder home;
    std::string errors;
};

TEST_F(JavaLayer, AnswersTheLanguageOfTheLocale) {
    const std::pair<Words, int> cases[] = {
        {{}, 2},
        {{"LANG=zh_TW.UTF-8"}, 1},
        {{"LANG=id_ID"}, 7},
        {{"LANG=de_DE@euro"}, 13},
        {{"LANG=it_IT.UTF-8"}, 2},
        {{"LANG=kok_IN"}, 2},
        {{"LANG=de_DE", "LC_MESSAGES=th_TH"}, 12},
        {{"LANG=de_DE", "LC_MESSAGES=th_TH", "LC_ALL=ar_EG"}, 3},
        {{"LANG=de_DE", "LANGUAGE=ca:es:fr"}, 5},
        {{"LC_ALL=C", "LANGUAGE=fr"}, 2},
    };
    for (const auto& [variables, language] : cases) {
        EXPECT_EQ(call({"getLanguage"}, variables), fmt::format("{}\n", language))
            << testing::PrintToString(variables);
    }
}

TEST_F(JavaLayer, PhotosGetNewNamesInThePicturesFolderAndAreMailed) {
    home.write(".config/user-dirs.dirs", "# comment\nXDG_PICTURES_DIR=\"$HOME/Мои фото\"\n");
    home.write("Мои фото/thimble-photo-1.png", "last week's");
    const auto photo = [&](int number) {
        return fmt::format("{}/Мои фото/thimble-photo-{}.png", home.path().string(), number);
    };

    EXPECT_EQ(
        call({"sendEmailPrintScreen", "getSDPictures", "sendEmailPrintScreen", "getSDPictures", "photo",
              "savePrintScreen", "sendEmailPrintScreen", "until:" + (home / "bin/xdg-email.calls").string()}),
        photo(2) + "\n" + photo(3) + "\n");
    EXPECT_EQ(callsOf("xdg-email"), "[--utf8][--subject][Thimble & Spotlight][--attach][" + photo(3) + "]");
    EXPECT_EQ(home.read(photo(1)), "last week's");
}

TEST_F(JavaLayer, ReadsThePicturesFolderAsTheShellWouldAndOnlyOfAFullPath) {
    const std::string full = home.path().string() + "/Full";
    // The settings, the variables, and the folder in the home that the photo goes to.
    const std::tuple<std::string, Words, std::string> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\" # the shell's comment\n", {}, "Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", {}, "New"},
        {"XDG_PICTURES_DIR=\"$HOME/Good\"\nXDG_PICTURES_DIR=\"$XDG_DATA_HOME/unknown\"\n", {}, "Pictures"},
        {"  XDG_PICTURES_DIR=$HOME/Plain\\ \"and\"' quoted'\n", {}, "Plain and quoted"},
        {"XDG_PICTURES_DIR=\"" + full + "\"\n", {}, "Full"},
        {"XDG_PICTURES_DIR=\"Pics\"\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR=\"../../elsewhere\"\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR='$HOME/Quoted'\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Command\" touch x\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Unclosed\n\"\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Crlf\"\r\nXDG_DESKTOP_DIR=\"$HOME\"\r\n", {}, "Crlf"},
        {"XDG_PICTURES_DIR=\"${HOME}/Braces\"\n", {}, "Braces"},
        {"XDG_PICTURES_DIR=~/Tilde\n", {}, "Tilde"},
        {"XDG_PICTURES_DIR=~other/Tilde\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Semicolon\"; # done\n", {}, "Semicolon"},
        {"XDG_PICTURES_DIR=\"$HOME/Semicolon\"; touch x\n", {}, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Unseen\x01\"\n", {}, "Pictures"},
        {"", {"XDG_PICTURES_DIR=relative"}, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", {"XDG_PICTURES_DIR=" + full}, "Full"},
    };
    for (const auto& [setting, variables, folder] : cases) {
        home.write(".config/user-dirs.dirs", setting);
        EXPECT_EQ(call({"getSDPictures"}, variables), (home / folder / "thimble-photo-1.png").string() + "\n")
            << setting;
    }
}

TEST_F(JavaLayer, ReadsOnlyAPlainSettingsFileOfASettingsSizeAndNeverWaitsForIt) {
    const fs::path settings = home / ".config/user-dirs.dirs";
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const auto filled = [&](size_t size) { return line + std::string(size - line.size(), '#'); };
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }, "Pictures"},
        {[&] {
             ASSERT_EQ(mkfifo((home / "pipe").c_str(), 0600), 0);
             fs::create_symlink(home / "pipe", settings);
         },
         "Pictures"},
        {[&] { fs::create_symlink("/dev/zero", settings); }, "Pictures"},
        {[&] { home.write(".config/user-dirs.dirs", filled((64 << 10) + 1)); }, "Pictures"},
        {[&] { home.write(".config/user-dirs.dirs", filled(64 << 10)); }, "Bilder"},
        {[&] { fs::create_symlink(home.write("good.dirs", line), settings); }, "Bilder"},
    };
    for (const auto& [prepare, folder] : cases) {
        fs::create_directories(settings.parent_path());
        fs::remove(settings);
        fs::remove(home / "pipe");
        prepare();
        // Were a pipe opened, the probe would wait for good.
        EXPECT_EQ(call({"getSDPictures"}), (home / folder / "thimble-photo-1.png").string() + "\n");
    }
}

TEST_F(JavaLayer, ARelativeHomeOrSettingsFolderCountsAsUnset) {
    // Relative to the folder that the probe starts in, these lead to the home all the same.
    const std::string relativeHome = "HOME=../" + home.path().filename().string();
    const ScratchFolder userHome;
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Right\"\n");
    home.write("elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Wrong\"\n");

    EXPECT_EQ(
        call({"getSDPictures"}, {"XDG_CONFIG_HOME=../" + home.path().filename().string() + "/elsewhere"}),
        (home / "Right/thimble-photo-1.png").string() + "\n");
    EXPECT_EQ(
        call({"getSDPictures"}, {relativeHome, "JAVA_TOOL_OPTIONS=-Duser.home=" + userHome.path().string()}),
        (userHome / "Pictures/thimble-photo-1.png").string() + "\n");
    EXPECT_EQ(call({"getSDPictures"}, {relativeHome, "JAVA_TOOL_OPTIONS=-Duser.home=relative"}), "\n");
    EXPECT_THAT(errors, HasSubstr("no full path"));
    EXPECT_FALSE(fs::exists(home / "Pictures"));
}

TEST_F(JavaLayer, AFolderNameThatIsNotUtf8CountsAsUnsetAndTheLogSaysWhy) {
    const std::string root = home.path().string();
    const ScratchFolder userHome;
    const std::string brokenHome = "HOME=" + root + "\xff";
    const std::string settings = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const std::string otherHome = "JAVA_TOOL_OPTIONS=-Duser.home=" + userHome.path().string();
    // The settings, the variables, the folder that the photo goes to (none for no photo), and whether the log
    // tells of a name that is not UTF-8. Only the name need be UTF-8, not the rest of its line or the file.
    const std::tuple<std::string, Words, std::optional<fs::path>, bool> cases[] = {
        {"", {"XDG_PICTURES_DIR=" + root + "/Bilder\xff"}, home / "Pictures", true},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\xff\"\n", {}, home / "Pictures", true},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\xe9\n", {}, home / "Pictures", true},  // still the name's
        {"XDG_PICTURES_DIR=$HOME/Bilder\\\xe9\n", {}, home / "Pictures", true},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\" # caf\xe9\n", {}, home / "Bilder", false},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\";\xff\xfe\n", {}, home / "Pictures", false},  // a command
        {"XDG_MUSIC_DIR=\"$HOME/Musik\xff\"\n# \xc3\n" + settings, {}, home / "Bilder", false},
        {settings, {"XDG_CONFIG_HOME=" + root + "/.config\xff"}, home / "Bilder", true},
        {"", {brokenHome, otherHome}, userHome / "Pictures", true},
        {"", {brokenHome, "JAVA_TOOL_OPTIONS=-Duser.home=" + root + "\xff"}, std::nullopt, true},
    };
    for (const auto& [setting, variables, folder, told] : cases) {
        home.write(".config/user-dirs.dirs", setting);
        const std::string photo = folder ? (*folder / "thimble-photo-1.png").string() : "";
        EXPECT_EQ(call({"getSDPictures"}, variables), photo + "\n") << setting;
        EXPECT_EQ(errors.find("not UTF-8") != std::string::npos, told) << setting << errors;
    }
    // Never a look-alike of a folder, named with U+FFFD in place of what was not UTF-8.
    EXPECT_FALSE(fs::exists(root + "\uFFFD"));
    for (const auto& entry : fs::recursive_directory_iterator(home.path()))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("\uFFFD")));
}

TEST_F(JavaLayer, TheFoldersThatItMakesBelongToTheOwnerOfTheFolderTheyAreMadeIn) {
    if (!runsAsRoot()) GTEST_SKIP() << "only root makes folders for others";
    const auto owners = [](const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return std::pair(status.st_uid, status.st_gid);
    };
    // Root plays with a player's home (su without "-"), in which another user has a folder of their own.
    using Owners = std::pair<uid_t, gid_t>;
    const Owners root(0, 0);
    const Owners player(kNobody, kNobody);
    const Owners other(4321, 8765);
    ASSERT_EQ(chown(home.path().c_str(), player.first, player.second), 0);
    const fs::path shared = home / "Shared";
    fs::create_directory(shared);
    ASSERT_EQ(chown(shared.c_str(), other.first, other.second), 0);

    EXPECT_EQ(call({"getSDPictures"}), (home / "Pictures/thimble-photo-1.png").string() + "\n");
    EXPECT_EQ(owners(home / "Pictures"), player);
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shared/2024/Thimble\"\n");
    EXPECT_EQ(call({"getSDPictures"}), (shared / "2024/Thimble/thimble-photo-1.png").string() + "\n");
    EXPECT_EQ(owners(shared / "2024"), other);
    EXPECT_EQ(owners(shared / "2024/Thimble"), other);
    // Nothing that was there before changes hands.
    EXPECT_EQ(owners(home.path()), player);
    EXPECT_EQ(owners(shared), other);
    EXPECT_EQ(owners(home / ".config"), root);

    // A player may not give a folder away: the folder stays theirs, and that is no fault.
    const fs::path open = home / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    asPlayer(home.path(), [&] {
        EXPECT_EQ(call({"getSDPictures"}, {"XDG_PICTURES_DIR=" + (open / "Mine").string()}),
                  (open / "Mine/thimble-photo-1.png").string() + "\n");
        EXPECT_EQ(owners(open / "Mine"), player);
        EXPECT_EQ(errors, "");
    });
}

TEST_F(JavaLayer, GivesNoPhotoPathWithoutAFolderForIt) {
    home.write("Pictures", "a file in the way");
    EXPECT_EQ(call({"getSDPictures", "savePrintScreen"}), "\n");
    EXPECT_THAT(errors, HasSubstr("pictures folder"));
}

TEST_F(JavaLayer, OpensOnlyWebLinksAndNeverThroughAShell) {
    const std::string hostile = "HTTPS://example.com/?id=é$(reboot);'\"`x`|&x";
    call({"onApp=", "onApp=file:///etc/passwd", "onApp=--help", "onApp=javascript:http://a", "onApp=http://",
          "onApp=http://a\n/b", "onApp= http://a", "onApp=http://evil.example\\@good.example/",
          "onApp=http://good.example/\\evil", "onApp=http://name:secret@good.example/",
          // NOLINTNEXTLINE(misc-misleading-bidirectional): a link that turns the writing direction round.
          "onApp=http://good.example/\xe2\x80\xae", "onApp=http://good.example/a b", "onApp=" + hostile});
    EXPECT_EQ(callsOf("xdg-open"), "[" + hostile + "]");
}

TEST_F(JavaLayer, GoesOnWithoutAnOpenerAndOffersAllThatTheGameCalls) {
    EXPECT_EQ(call({"onCommon", "showCommon", "onMore", "showSplash", "showBanner", "hideBanner",
                    "showRewardVideo", "showInterstitial", "getBannerHeight", "onExit"},
                   {"PATH=/nowhere"}),
              "0\nquit\n");
    EXPECT_THAT(errors, HasSubstr("xdg-utils"));
}

}  // namespace
}  // namespace desktop
