#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <string>
#include <utility>

#include "desktop/folders.h"
#include "desktop/java_machine.h"
#include "desktop/options.h"
#include "desktop/promotion_server.h"
#include "desktop/startup_error.h"
#include "engine/audio/audio_player.h"
#include "engine/engine.h"
#include "engine/java/jni_bridge.h"
#include "engine/log/log.h"
#include "engine/render/window.h"
#include "game/app/game.h"

namespace desktop {
namespace {

enum ExitStatus { kSuccess = 0, kCannotStart = 1, kBadOption = 2 };

/// What ends the game calmly: Ctrl-C, a request to end, and a closed terminal.
constexpr std::pair<int, const char*> kEndingSignals[] = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

/// One bit a signal that has asked the game to end, for the log.
std::atomic<unsigned> endingSignalsCome = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free, "set from a signal handler");

void endOnSignal(int number) {
    endingSignalsCome.fetch_or(1u << number);
    engine::Engine::requestQuit();
}

// These end the game as calmly as its own quit does, so that a write still owed is made. One that the game
// was started with ignored stays ignored: nohup or a launcher asks so that closing the terminal leaves the
// game running, and a script that runs it in the background, so that Ctrl-C does.
void quitOnSignals() {
    struct sigaction ending = {};
    ending.sa_handler = endOnSignal;
    ending.sa_flags = SA_RESTART;
    sigemptyset(&ending.sa_mask);
    for (const auto& signal : kEndingSignals) {
        struct sigaction given = {};
        if (sigaction(signal.first, nullptr, &given) == 0 && given.sa_handler == SIG_IGN) continue;
        sigaction(signal.first, &ending, nullptr);
    }
}

/// Which signals asked the game to end, such as "SIGTERM", or nothing when none did.
std::string endingSignalNames() {
    std::string names;
    for (const auto& [number, name] : kEndingSignals) {
        if ((endingSignalsCome.load() & (1u << number)) == 0) continue;
        names += names.empty() ? name : fmt::format(", {}", name);
    }
    return names;
}

engine::Window openWindow(const Options& options) {
    engine::WindowOptions window{.title = "Thimble & Spotlight", .safeTop = options.safeTop};
    if (options.window) {
        window.width = options.window->width;
        window.height = options.window->height;
    }
    try {
        return engine::Window(window);
    } catch (const std::runtime_error& error) {
        throw StartupError(fmt::format(
            "cannot open a window ({}); start the game on an X11 or Wayland desktop", error.what()));
    }
}

void play(const Options& options) {
    const std::filesystem::path resources = findResources();
    const JavaMachine machine({.simulatedAds = options.simulatedAds, .onQuit = engine::Engine::requestQuit});
    engine::JniBridge java(machine.get());
    engine::Window window = openWindow(options);
    const auto audio = engine::openSoundDevice();
    std::optional<PromotionServer> builtInServer;
    if (options.server.empty()) builtInServer.emplace(resources / "promo");
    const std::string server = builtInServer ? builtInServer->address() : options.server;

    engine::Engine engine({window, *audio, java, resources, options.dataFolder});
    game::launch(server);
    window.setIcon(engine::Image::load("icon.png"));
    engine::log::debug("started, with settings in {} and promotions from {}",
                       engine::log::escaped(options.dataFolder.string()), engine::log::escaped(server));
    engine.run();
    if (const std::string signals = endingSignalNames(); !signals.empty())
        engine::log::debug("ending on {}", signals);
}

}  // namespace
}  // namespace desktop

int main(int argc, char** argv) {
    using namespace desktop;
    quitOnSignals();
    try {
        const Options options = parseOptions(argc, argv);
        engine::log::setVerbose(options.verbose);
        if (options.answer.empty()) {
            play(options);
        } else {
            fmt::print("{}", options.answer);
        }
        return kSuccess;
    } catch (const UsageError& error) {
        engine::log::warning("{} (see --help)", engine::log::escaped(error.what()));
        return kBadOption;
    } catch (const StartupError& error) {
        // It may name a folder from the environment.
        engine::log::warning("{}", engine::log::escaped(error.what()));
        return kCannotStart;
    }
}
