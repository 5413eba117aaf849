#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include "desktop/folders.h"
#include "desktop/process.h"
#include "support/eventually.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kProgram = programFolder() / "thimble";

void expectRefusal(Process&& program, int status, const char* advice) {
    EXPECT_EQ(program.wait(), status) << advice;
    EXPECT_THAT(program.errors(), HasSubstr(advice));
    EXPECT_EQ(std::ranges::count(program.errors(), '\n'), 1) << program.errors();
}

TEST(Program, AnswersHelpAndVersionWithoutADisplay) {
    for (const auto& [option, answer] : {std::pair{"--help", "--safe-top N"}, {"--version", "thimble 1."}}) {
        Process program({kProgram, option}, {"SDL_VIDEODRIVER=x11"});
        EXPECT_EQ(program.wait(), 0);
        EXPECT_THAT(program.output(), HasSubstr(answer));
    }
}

TEST(Program, SaysInOneLineWhyItCannotStart) {
    expectRefusal(Process({kProgram, "--window", "big"}), 2, "--window");
    expectRefusal(Process({"env", "-u", "SDL_VIDEODRIVER", kProgram}), 1, "desktop");

    const ScratchFolder elsewhere;
    fs::create_directory(elsewhere / "bin");
    const fs::path copy = elsewhere / "bin/thimble";
    fs::copy_file(kProgram, copy);
    expectRefusal(Process({copy}), 1, "resources");
    fs::create_directory_symlink(RESOURCE_FOLDER, elsewhere / "res");
    expectRefusal(Process({copy}), 1, "Java layer");
}

/// How the game is started, the signals it is sent one after the other, and the one that ends it.
struct Ending {
    Process::Words launcher;
    std::vector<int> signals;
    const char* endedBy;
};

const Ending kEndings[] = {
    {{}, {SIGINT}, "SIGINT"},
    {{}, {SIGTERM}, "SIGTERM"},
    {{}, {SIGHUP}, "SIGHUP"},
    // Started so, the game outlives its terminal: it is still there for the SIGTERM that comes after.
    {{"nohup"}, {SIGHUP, SIGTERM}, "SIGTERM"},
    // As a script's background job, which Ctrl-C leaves running.
    {{"env", "--ignore-signal=INT"}, {SIGINT, SIGTERM}, "SIGTERM"},
};

TEST(Program, StartsAnywhereWithoutSoundAndEndsCleanlyOnASignalNotIgnored) {
    for (const auto& [launcher, signals, endedBy] : kEndings) {
        SCOPED_TRACE(fmt::format("{} {}", fmt::join(launcher, " "), endedBy));
        const ScratchFolder data;
        Process::Words command = launcher;
        command.insert(command.end(), {kProgram, "--verbose", "--data-dir", data.path()});
        Process program(command, {"LANG=ko_KR.UTF-8", "SDL_AUDIODRIVER=absent"});
        ASSERT_TRUE(eventually([&] { return program.errors().find("started") != std::string::npos; }))
            << program.errors();
        for (const int number : signals) program.signal(number);
        EXPECT_EQ(program.wait(), 0) << program.errors();
        // The ones before it went unnoticed: the game was still there for the last.
        EXPECT_THAT(program.errors(), HasSubstr(fmt::format("ending on {}\n", endedBy)));
        EXPECT_THAT(data.read("settings.json"), HasSubstr(R"("language":10)"));
    }
}

}  // namespace
}  // namespace desktop
