// The test player plays the whole game while every frame is drawn and timed.

#include <fmt/core.h>

#include <fstream>

#include "desktop/java_machine.h"
#include "desktop/promotion_server.h"
#include "engine/audio/audio_player.h"
#include "figures.h"
#include "game/app/layers.h"
#include "game/services/sdk_manager.h"
#include "support/play_game.h"
#include "support/play_show.h"

namespace {

constexpr int kLaps = 10;

/// A line of the process's status, such as "VmRSS:".
double megabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == key) status >> kilobytes;
    }
    return kilobytes / 1024;
}

/// A bare frame is drawn after every this many frames of the play: some four hundred in each minute that a
/// screen is up, for a tenth more time.
constexpr int kFramesForEachBareFrame = 8;

struct FrameTimes {
    explicit FrameTimes(engine::Window& window) : bareFrames(window) {}

    void takeFrame(Player& player) {
        const BaseView* before = MainLayer::getInstance().getUINode();
        const Stopwatch watch;
        player.engine().step();
        player.engine().draw();
        submitting.push_back(watch.milliseconds());
        finishFrame(player.window());
        const BaseView* screen = MainLayer::getInstance().getUINode();
        const CURRENTSCENE scene = ScreenManager::getInstance().currentScene();
        if (screen && screen != before) {
            slowestBuild = std::max(slowestBuild, {watch.milliseconds(), scene});
        } else if (isOnScreen(scene).isMet()) {
            whole[scene].push_back(watch.milliseconds());
        }
        if (++frames % kFramesForEachBareFrame == 0) bare[scene].push_back(bareFrames.draw());
    }

    std::pair<double, CURRENTSCENE> busiestScreen() const {
        std::pair<double, CURRENTSCENE> busiest{};
        for (const auto& [scene, times] : whole) busiest = std::max(busiest, {mean(times), scene});
        return busiest;
    }

    /// The median bare frame of the whole play.
    double bareFrame() const {
        std::vector<double> all;
        for (const auto& [scene, times] : bare) all.insert(all.end(), times.begin(), times.end());
        return percentile(all, 50);
    }

    /// The median bare frame drawn while the screen was up, or of the whole play for a screen that was up too
    /// briefly for one.
    double bareFrameOn(CURRENTSCENE scene) const {
        const auto times = bare.find(scene);
        return times == bare.end() ? bareFrame() : percentile(times->second, 50);
    }

    std::vector<double> submitting;
    std::map<CURRENTSCENE, std::vector<double>> whole;
    /// With its first frame, in which its pictures are loaded.
    std::pair<double, CURRENTSCENE> slowestBuild{};
    BareFrames bareFrames;
    int frames = 0;
    /// By the screen that was up when each was drawn.
    std::map<CURRENTSCENE, std::vector<double>> bare;
};

Figure onScreen(std::string_view name, std::pair<double, CURRENTSCENE> time, double target,
                const FrameTimes& times) {
    return {fmt::format("{} (screen {})", name, static_cast<int>(time.second)), time.first, target, "ms",
            times.bareFrameOn(time.second)};
}

}  // namespace

Figures measurePlay() {
    // Java, the sound device and the server take their memory as they do in the game.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    const desktop::JavaMachine java({});
    const auto speakers = openSoundDevice();
    const desktop::PromotionServer server(std::filesystem::path(RESOURCE_FOLDER) / "promo");
    Player player({.consented = false, .server = server.address()});
    player.sound.speakers = speakers.get();

    // The peak is the process's own, bare frames and all: a play without them peaked no lower.
    FrameTimes times(player.window());
    player.stepper = [&] { times.takeFrame(player); };
    SDKManager::getInstance().onAppList("");
    playWholeGame(player);
    return {
        {"game logic and draw submission per frame, 99th percentile", percentile(times.submitting, 99), 1,
         "ms", times.bareFrame()},
        onScreen("whole frame, mean, on the busiest screen", times.busiestScreen(), 8, times),
        onScreen("building the slowest screen", times.slowestBuild, 100, times),
        {"peak resident memory of a play-through", megabytes("VmHWM:"), 280, "MB"},
    };
}

Figures measureLaps() {
    Player player;
    // It draws only now and then, which loads the same pictures in less time.
    player.stepper = [&, frame = 0]() mutable {
        player.engine().step();
        if (++frame % 20 != 0) return;
        player.engine().draw();
        finishFrame(player.window());
    };
    playWholeGame(player);
    double afterSecond = 0;
    for (int lap = 2; lap <= kLaps; ++lap) {
        // Now and then level 1 opens with the request for a rating.
        if (findNode("quxiao")) player.tap("quxiao");
        playLevels(player);
        playShow(player);
        player.next();
        if (lap == 2) afterSecond = megabytes("VmRSS:");
    }
    return {{"growth in memory from the 2nd to the 10th lap", (megabytes("VmRSS:") / afterSecond - 1) * 100,
             2, "%"}};
}
