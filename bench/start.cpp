// The real program's start and end, as a player meets them.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "desktop/process.h"
#include "figures.h"
#include "support/eventually.h"
#include "support/settings_files.h"

namespace {

std::filesystem::path gameProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "thimble";
}

size_t timesSaid(const std::string& log, std::string_view line) {
    size_t times = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++times;
    return times;
}

}  // namespace

Figures measureStart() {
    constexpr int kRuns = 5;
    // One cache folder for all runs, as on a player's computer; the first run fills it.
    const ScratchFolder cache;
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const Stopwatch watch;
        const Process game({gameProgram(), "--verbose"},
                           {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                            "XDG_CACHE_HOME=" + cache.path().string()});
        if (!eventually([&] { return game.errors().find("first frame") != std::string::npos; })) {
            throw std::runtime_error("the game did not start: " + game.errors());
        }
        seconds.push_back(watch.milliseconds() / 1000);
    }
    return {{"process start to first frame, JVM included (median)", percentile(seconds, 50), 0.5, "s"}};
}

// What a player waits for who closes the game's terminal or logs out, and what a system that ends programs
// allows before it kills them. The game is on the home screen with all its promotions in; it was started in
// Korean with none chosen yet, so it has a language to write. With the folder locked by another program since
// before the start, that write is still owed as the game ends, which then waits a little for the lock.
Figures measureEnd() {
    constexpr int kRuns = 9;
    // The sample lists of the built-in server: 4 new apps, 20 hot ones and 6 for the exit dialog.
    constexpr size_t kSampleIcons = 30;
    const ScratchFolder cache;
    const auto endOnce = [&](bool locked) {
        const ScratchFolder data;
        data.write("settings.json", R"({"yinsi_agree": true})");
        std::optional<FolderLock> held;
        if (locked) held.emplace(data.path());
        Process game({gameProgram(), "--verbose", "--data-dir", data.path()},
                     {"LANG=ko_KR.UTF-8", "XDG_CACHE_HOME=" + cache.path().string()});
        if (!eventually([&] { return timesSaid(game.errors(), "http png success") >= kSampleIcons; })) {
            throw std::runtime_error("the game did not show its promotions: " + game.errors());
        }
        const Stopwatch watch;
        game.signal(SIGTERM);
        const int status = game.wait();
        const double seconds = watch.milliseconds() / 1000;
        held.reset();
        if (status != 0) throw std::runtime_error("the game did not end calmly: " + game.errors());
        if (data.read("settings.json").find(R"("language":10)") == std::string::npos) {
            throw std::runtime_error("the game lost its language: " + data.read("settings.json"));
        }
        return seconds;
    };
    std::vector<double> seconds;
    std::vector<double> lockedSeconds;
    for (int run = 0; run < kRuns; ++run) {
        seconds.push_back(endOnce(false));
        lockedSeconds.push_back(endOnce(true));
    }
    return {
        {"SIGTERM on the home screen to the end, settings written (median)", percentile(seconds, 50), 1, "s"},
        {"SIGTERM on the home screen to the end, settings written (slowest of 9)", std::ranges::max(seconds),
         1, "s"},
        {"the same with the data folder locked by another program (slowest of 9)",
         std::ranges::max(lockedSeconds), 1, "s"}};
}
