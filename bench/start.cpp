#include <filesystem>
#include <stdexcept>

#include "desktop/process.h"
#include "figures.h"
#include "support/eventually.h"

Figures measureStart() {
    constexpr int kRuns = 5;
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "thimble";
    // One cache folder for all runs, as on a player's computer; the first run fills it.
    const ScratchFolder cache;
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const Stopwatch watch;
        const Process game({program, "--verbose"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                                    "XDG_CACHE_HOME=" + cache.path().string()});
        if (!eventually([&] { return game.errors().find("first frame") != std::string::npos; })) {
            throw std::runtime_error("the game did not start: " + game.errors());
        }
        seconds.push_back(watch.milliseconds() / 1000);
    }
    return {{"process start to first frame, JVM included (median)", percentile(seconds, 50), 0.5, "s"}};
}
