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
#include <future>

#include "desktop/folders.h"
#include "desktop/process.h"
#include "engine/files/json.h"
#include "engine/files/safe_file.h"
#include "support/app_server.h"
#include "support/eventually.h"
#include "support/hostile_pictures.h"
#include "support/settings_files.h"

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

size_t iconsShown(const std::string& errors) {
    size_t icons = 0;
    for (size_t at = errors.find("http png success"); at != std::string::npos;
         at = errors.find("http png success", at + 1))
        ++icons;
    return icons;
}

auto showsIcons(size_t count) {
    return [count](const std::string& errors) { return iconsShown(errors) >= count; };
}

/// The sample lists that the server offers unless an attack changes them: 4 new apps, 20 hot ones and 6 for
/// the exit dialog.
const auto kShowsTheSamples = showsIcons(30);

/// Without consent, no list is asked for.
bool asksForConsent(const std::string& errors) {
    return errors.find("asking for consent") != std::string::npos;
}

struct Attack {
    const char* name;
    std::function<void(Trial&)> prepare;
    /// What must hold of the data folder and the log once the game has ended, beyond what holds for all.
    std::function<void(const Trial&, const std::string& errors)> check = {};
    /// What the log says once the game is through with what the attack offered. Each list asks for its icons
    /// from the last to the first, so the good one that leads every list comes after all the others.
    std::function<bool(const std::string& errors)> isThrough = showsIcons(3);
};

/// The language that the game makes of a number it does not know.
constexpr int kEnglish = 2;

/// Consent is kept and the language is as given, in a file that the next start reads whole, and nothing was
/// moved aside.
auto expectSettingsKept(int language) {
    return [language](const Trial& run, const std::string& errors) {
        const std::string settings = run.data.read("settings.json");
        EXPECT_LE(settings.size(), size_t{1} << 20);
        const rapidjson::Document read = engine::Json::parse(settings);
        EXPECT_TRUE(engine::Json(&read)["yinsi_agree"].flag()) << settings.substr(0, 200);
        EXPECT_EQ(engine::Json(&read)["language"].integer(), language);
        EXPECT_THAT(errors, testing::Not(testing::HasSubstr("moved")));
    };
}

/// The game's choices are written, in a file that the next start reads whole: what the file held under the
/// game's own keys in bulk is gone, and nothing was moved aside.
void expectBulkGone(const Trial& run, const std::string& errors) {
    const std::string settings = run.data.read("settings.json");
    EXPECT_LT(settings.size(), 1000u) << settings.substr(0, 200);
    const rapidjson::Document read = engine::Json::parse(settings);
    EXPECT_TRUE(engine::Json(&read)["yinsi_agree"].flag()) << settings.substr(0, 200);
    // Written as the game starts, in whichever language the desktop asks for.
    EXPECT_GT(engine::Json(&read)["language"].integer(), 0) << settings.substr(0, 200);
    EXPECT_THAT(errors, testing::Not(testing::HasSubstr("moved")));
}

const Attack kAttacks[] = {
    {"DecoyJpegHeader", [](Trial& run) { run.serveIcon("/decoy", hostile::decoyHeaderJpeg()); }},
    {"ScanFlood", [](Trial& run) { run.serveIcon("/flood", hostile::scanFloodJpeg()); }},
    {"HugeStatedPng", [](Trial& run) { run.serveIcon("/huge", hostile::pngStating(60000, 60000)); }},
    {"OversizedIcon", [](Trial& run) { run.serveIcon("/big", std::string(6 << 20, 'x')); }},
    // Good icons, but for the gigabytes of zeros that their compressed pixels go on with.
    {"PngBombs",
     [](Trial& run) {
         const std::string bomb = hostile::pngBomb(engine::Image(512, 512, {200, 120, 160, 255}), 3 << 20);
         std::vector<std::string> targets;
         for (int index = 0; index < 6; ++index) {
             targets.push_back(fmt::format("/bomb{}", index));
             run.server.answer(targets.back(), {bomb});
         }
         run.offerIcons(targets);
     },
     // The good one and the six, in each of the three lists.
     [](const Trial&, const std::string& errors) { EXPECT_EQ(iconsShown(errors), 21u); }, showsIcons(21)},
    {"BadAddresses",
     [](Trial& run) {
         run.offerIcons(
             {"/crlf\\r\\nX: 1", "/nul\\u0000x", "/" + std::string(300'000, 'a'), "file:///etc/passwd"});
     }},
    {"EscapesInNames",
     [](Trial& run) {
         run.server.answerAllLists(
             AppServer::listOf({run.server.app("Good", "good", "/bakery"),
                                run.server.app(R"(\u001b]0;owned\u0007\u001b[2J\u009b31m)",
                                               R"(p\u001b[31m\u0085)", R"(/bakery\u001b[H\u009b2J)")}));
     },
     [](const Trial&, const std::string& errors) {
         EXPECT_EQ(errors.find("\xc2\x9b"), std::string::npos) << "a raw control of the second set";
         EXPECT_EQ(errors.find("\xc2\x85"), std::string::npos) << "a raw control of the second set";
     }},
    {"SettingsLinkToAnEndlessFile",
     [](Trial& run) { fs::create_symlink("/dev/zero", run.data / "settings.json"); },
     {},
     asksForConsent},
    {"SettingsAPipe",
     [](Trial& run) { ASSERT_EQ(mkfifo((run.data / "settings.json").c_str(), 0600), 0); },
     {},
     asksForConsent},
    {"SettingsLockedByAnother",
     [](Trial& run) {
         run.heldLock = open(run.data.path().c_str(), O_RDONLY | O_DIRECTORY);
         ASSERT_EQ(flock(*run.heldLock, LOCK_EX), 0);
     },
     {},
     kShowsTheSamples},
    {"DraftPlantedAsALink",
     [](Trial& run) {
         const std::string draft = "settings.json" + std::string(engine::kDraftSuffix);
         fs::create_symlink(run.outside / "precious", run.data / draft);
         // A language that the game corrects as it starts, so that it writes the settings at once.
         run.data.write("settings.json", R"({"yinsi_agree": true, "language": 99})");
     },
     expectSettingsKept(kEnglish), kShowsTheSamples},
    {"SettingsWithOddKeys",
     [](Trial& run) {
         run.data.write(
             "settings.json",
             R"({"yinsi_agree": true, "language": 3, "future": null, "list": [1], "more": {"a": 1}})");
     },
     expectSettingsKept(3), kShowsTheSamples},
    {"SettingsNearTheCap", [](Trial& run) { run.data.write("settings.json", settingsNearTheCap()); },
     expectSettingsKept(kEnglish), kShowsTheSamples},
    // With no language yet, which the game adds as it starts, beyond the size that is read if the bulk
    // stayed.
    {"SettingsWithBulkUnderAKeyOfTheGame",
     [](Trial& run) {
         run.data.write("settings.json",
                        settingsWithBulkUnder("sound_flag", R"("yinsi_agree":true,)", (size_t{1} << 20) - 4));
     },
     expectBulkGone, kShowsTheSamples},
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

/// The game on a trial's folder and server, with its log.
Process startGame(const Trial& run) {
    // The leak check of a sanitized build takes its own time after the game has ended.
    return Process({kProgram, "--verbose", "--data-dir", run.data.path(), "--server", run.server.address()},
                   {"LSAN_OPTIONS=detect_leaks=0",
                    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:intercept_tls_get_addr=0"});
}

template <class Condition>
testing::AssertionResult comesTo(const Process& program, Condition isThrough) {
    if (eventually([&] { return isThrough(program.errors()); })) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it showed " << iconsShown(program.errors()) << " icons\n"
                                       << program.errors();
}

struct Ending {
    int status;
    std::chrono::duration<double> took;
};

Ending endWithSigterm(Process& program) {
    const auto signalled = std::chrono::steady_clock::now();
    program.signal(SIGTERM);
    const int status = program.wait();
    return {status, std::chrono::steady_clock::now() - signalled};
}

TEST_P(HostileInput, LeavesTheGameUpBoundedAndQuickToEnd) {
    Trial run;
    ASSERT_NO_FATAL_FAILURE(GetParam().prepare(run));
    std::error_code ignored;
    if (fs::symlink_status(run.data / "settings.json", ignored).type() == fs::file_type::not_found)
        run.data.write("settings.json", kConsent);
    // Beside it, a game that nothing attacks: what it takes to end is what the machine makes any ending take.
    Trial calm;
    calm.data.write("settings.json", kConsent);

    Process program = startGame(run);
    Process calmProgram = startGame(calm);
    ASSERT_TRUE(comesTo(program, GetParam().isThrough));
    ASSERT_TRUE(comesTo(calmProgram, kShowsTheSamples));
    const long peak = peakMegabytes(program.id());
    EXPECT_GT(peak, 0);
    // About twice what the game takes under the sanitizers, and far below what any of these attacks cost
    // when they got through.
    EXPECT_LT(peak, 1000) << "MB";

    // Both are ended at once, and each one's end is timed on its own.
    auto calmEnd = std::async(std::launch::async, [&] { return endWithSigterm(calmProgram); });
    const Ending ending = endWithSigterm(program);
    const Ending calmEnding = calmEnd.get();
    const std::string errors = program.errors();
    EXPECT_EQ(ending.status, 0) << errors;
    EXPECT_EQ(calmEnding.status, 0) << calmProgram.errors();
    // The game ends within a second of SIGTERM, as the benchmark measures; here an attack must not hold up
    // its end, nor make it hang. On a machine so busy that the calm game took long to end, two endings side
    // by side may still differ by more than half, as one of them meets a burst of work beside it and the
    // other does not; what an attack holds up takes longer still. A game that hangs is not waited for past a
    // minute.
    EXPECT_LT(ending.took, std::max<std::chrono::duration<double>>(1s, 3 * calmEnding.took + 500ms))
        << "the calm game took " << calmEnding.took.count() << " s";

    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    EXPECT_EQ(run.outside.read("precious"), kPrecious);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(run.outside / "precious")));
    if (GetParam().check) GetParam().check(run, errors);
}

}  // namespace
}  // namespace desktop
