#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include "desktop/folders.h"
#include "desktop/process.h"
#include "support/app_server.h"
#include "support/eventually.h"
#include "support/hostile_pictures.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kProgram = programFolder() / "thimble";
constexpr const char* kConsent = R"({"yinsi_agree": true, "language": 3})";
constexpr const char* kPrecious = "a file of the player's own\n";

/// What a run is given: a data folder, a folder beside it that the game must leave alone, and a server.
struct Trial {
    ScratchFolder data;
    ScratchFolder outside;
    AppServer server;
    /// Held while the program runs.
    std::optional<int> heldLock;

    Trial() { outside.write("precious", kPrecious); }
    ~Trial() {
        if (heldLock) close(*heldLock);
    }

    /// Every list offers the given icons, after one good one.
    void offerIcons(const std::vector<std::string>& icons) {
        std::vector<std::string> apps{server.app("Good", "good", "/bakery")};
        for (size_t index = 0; index < icons.size(); ++index) {
            const std::string name = fmt::format("Bad{}", index);
            apps.push_back(server.app(name, name, icons[index]));
        }
        server.answerAllLists(AppServer::listOf(apps));
    }

    void serveIcon(const std::string& target, std::string body) {
        server.answer(target, {std::move(body)});
        offerIcons({target});
    }
};

struct Attack {
    const char* name;
    std::function<void(Trial&)> prepare;
};

const Attack kAttacks[] = {
    {"DecoyJpegHeader", [](Trial& run) { run.serveIcon("/decoy", hostile::decoyHeaderJpeg()); }},
    {"ScanFlood", [](Trial& run) { run.serveIcon("/flood", hostile::scanFloodJpeg()); }},
    {"HugeStatedPng", [](Trial& run) { run.serveIcon("/huge", hostile::pngStating(60000, 60000)); }},
    {"OversizedIcon", [](Trial& run) { run.serveIcon("/big", std::string(6 << 20, 'x')); }},
    {"BadAddresses",
     [](Trial& run) {
         run.offerIcons(
             {"/crlf\\r\\nX: 1", "/nul\\u0000x", "/" + std::string(300'000, 'a'), "file:///etc/passwd"});
     }},
    {"EscapesInNames",
     [](Trial& run) {
         run.server.answerAllLists(AppServer::listOf(
             {run.server.app("\\u001b]0;owned\\u0007\\u001b[2J", "p\\u001b[31m", "/bakery\\u001b[H")}));
     }},
    {"SettingsLinkToAnEndlessFile",
     [](Trial& run) { fs::create_symlink("/dev/zero", run.data / "settings.json"); }},
    {"SettingsAPipe", [](Trial& run) { ASSERT_EQ(mkfifo((run.data / "settings.json").c_str(), 0600), 0); }},
    {"SettingsLockedByAnother",
     [](Trial& run) {
         run.heldLock = open(run.data.path().c_str(), O_RDONLY | O_DIRECTORY);
         ASSERT_EQ(flock(*run.heldLock, LOCK_EX), 0);
     }},
    {"DraftPlantedAsALink",
     [](Trial& run) { fs::create_symlink(run.outside / "precious", run.data / "settings.json.new"); }},
    {"SettingsWithOddKeys",
     [](Trial& run) {
         run.data.write(
             "settings.json",
             R"({"yinsi_agree": true, "language": 3, "future": null, "list": [1], "more": {"a": 1}})");
     }},
};

void PrintTo(const Attack& attack, std::ostream* out) { *out << attack.name; }

class HostileInput : public testing::TestWithParam<Attack> {};

INSTANTIATE_TEST_SUITE_P(Program, HostileInput, testing::ValuesIn(kAttacks),
                         [](const auto& test) { return test.param.name; });

/// The most memory that the process has held, in MB.
long peakMegabytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

TEST_P(HostileInput, LeavesTheGameUpBoundedAndQuickToEnd) {
    Trial run;
    ASSERT_NO_FATAL_FAILURE(GetParam().prepare(run));
    std::error_code ignored;
    if (fs::symlink_status(run.data / "settings.json", ignored).type() == fs::file_type::not_found)
        run.data.write("settings.json", kConsent);

    // The leak check of a sanitized build takes its own time after the game has ended.
    Process program({kProgram, "--verbose", "--data-dir", run.data.path(), "--server", run.server.address()},
                    {"LSAN_OPTIONS=detect_leaks=0",
                     "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:intercept_tls_get_addr=0"});
    ASSERT_TRUE(eventually([&] {
        return program.errors().find("the first frame is shown") != std::string::npos;
    })) << program.errors();
    // Time for the lists, the icons and whatever they cost.
    std::this_thread::sleep_for(4s);
    const long peak = peakMegabytes(program.id());
    EXPECT_GT(peak, 0);
    // About twice what the game takes under the sanitizers, and far below what any of these attacks cost
    // when they got through.
    EXPECT_LT(peak, 1000) << "MB";

    const auto signalled = std::chrono::steady_clock::now();
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0) << program.errors();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 1s);

    const std::string errors = program.errors();
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    EXPECT_EQ(run.outside.read("precious"), kPrecious);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(run.outside / "precious")));
    if (std::string(GetParam().name) == "SettingsWithOddKeys") {
        EXPECT_THAT(run.data.read("settings.json"), testing::HasSubstr(R"("yinsi_agree": true)"));
        EXPECT_THAT(errors, testing::Not(testing::HasSubstr("moved")));
    }
}

}  // namespace
}  // namespace desktop
