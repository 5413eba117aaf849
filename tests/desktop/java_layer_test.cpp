#include <fmt/core.h>
#include <gmock/gmock.h>

#include "desktop/folders.h"
#include "desktop/process.h"
#include "support/eventually.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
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

    EXPECT_EQ(call({"sendEmailPrintScreen", "getSDPictures", "sendEmailPrintScreen", "getSDPictures", "photo",
                    "savePrintScreen", "sendEmailPrintScreen"}),
              photo(2) + "\n" + photo(3) + "\n");
    EXPECT_EQ(callsOf("xdg-email"), "[--utf8][--subject][Thimble & Spotlight][--attach][" + photo(3) + "]");
    EXPECT_EQ(home.read(photo(1)), "last week's");
}

TEST_F(JavaLayer, PutsPhotosOnlyInAFolderOfAFullPath) {
    const std::string pictures = home.path().string() + "/Pictures/thimble-photo-1.png\n";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"XDG_PICTURES_DIR=\"Pics\"\n", {}},
        {"XDG_PICTURES_DIR=\"../../elsewhere\"\n", {}},
        {"", {"XDG_PICTURES_DIR=relative"}},
    };
    for (const auto& [setting, variables] : cases) {
        home.write(".config/user-dirs.dirs", setting);
        EXPECT_EQ(call({"getSDPictures"}, variables), pictures) << setting;
    }
    const std::string chosen = home.path().string() + "/chosen";
    EXPECT_EQ(call({"getSDPictures"}, {"XDG_PICTURES_DIR=" + chosen}), chosen + "/thimble-photo-1.png\n");
}

TEST_F(JavaLayer, GivesNoPhotoPathWithoutAFolderForIt) {
    home.write("Pictures", "a file in the way");
    EXPECT_EQ(call({"getSDPictures", "savePrintScreen"}), "\n");
    EXPECT_THAT(errors, HasSubstr("pictures folder"));
}

TEST_F(JavaLayer, OpensOnlyWebLinksAndNeverThroughAShell) {
    const std::string hostile = "HTTPS://example.com/?id=é $(reboot);'\"`x`";
    call({"onApp=", "onApp=file:///etc/passwd", "onApp=--help", "onApp=javascript:http://a", "onApp=http://",
          "onApp=http://a\n/b", "onApp= http://a", "onApp=http://evil.example\\@good.example/",
          "onApp=http://good.example/\\evil", "onApp=http://name:secret@good.example/",
          "onApp=http://good.example/\xe2\x80\xae", "onApp=" + hostile});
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
