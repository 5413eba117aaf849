#include <fmt/core.h>

#include <csignal>
#include <optional>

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

// A closed terminal ends the game as calmly as Ctrl-C does, so that a write still owed is made.
void quitOnSignals() {
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(number, [](int) { engine::Engine::requestQuit(); });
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
