// Draws scene files and particles with the engine into a PNG, for artists to look at.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "engine/actions/actions.h"
#include "engine/audio/audio_player.h"
#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/files/scene_file.h"
#include "engine/java/java_bridge.h"
#include "engine/particles/particle_system.h"
#include "engine/render/window.h"

namespace {

using namespace engine;

// Stands in for Java where there is none: calls report false and texts come back empty.
class NoJava : public JavaBridge {
public:
    bool callVoid(const char*, const char*) override { return false; }
    bool callVoid(const char*, const char*, std::string_view) override { return false; }
    JavaText callString(const char*, const char*) override { return {}; }
};

/// Adds "FILE", "FILE:cover" or "FILE:bottom" with its timeline playing.
void addScene(Engine& engine, const std::string& request) {
    const std::string file = request.substr(0, request.find(':'));
    Node& root = engine.scene().addChild(loadScene(file));
    const Size window = engine.windowSize();
    const Vec2 factors = root.size().empty() ? Vec2{1, 1} : root.size().scaleTo(window);
    // With factors of 1.06 across and 1.26 down, cover takes 1.26 and lets the sides run over,
    // while the others take 1.06 and leave room above or below.
    root.setScale(request.ends_with(":cover") ? std::max(factors.x, factors.y)
                                              : std::min(factors.x, factors.y));
    root.setAnchor(request.ends_with(":bottom") ? Vec2{0.5f, 0} : kCentre);
    // The same relative point is used in the scene and in the window, so centre meets centre, or
    // bottom middle meets bottom middle.
    root.setPosition(window.at(root.anchor()));
    root.run(playTimeline(file));
}

}  // namespace

// The try covers the whole body, so a standard exception from set-up, loading or drawing ends in a
// message and exit code 1.
int main(int argc, char** argv) try {
    std::string output;
    std::vector<std::string> scenes;
    std::string particles;
    // Looked up in the working directory; it is set before parsing, so --resources replaces it.
    std::string folder = std::filesystem::exists("build/res") ? "build/res" : RESOURCE_FOLDER;
    std::pair<int, int> size{680, 1210};
    double seconds = 0;
    CLI::App app("Draws scene files and particles into a PNG.");
    app.add_option("output", output, "The PNG to write")->required();
    app.add_option("scenes", scenes,
                   "FILE.csb is fitted and centred; FILE.csb:cover fills; FILE.csb:bottom stands");
    app.add_option("--particles", particles, "A particle file, played at the centre");
    app.add_option("--time", seconds, "Seconds to let timelines and particles run");
    app.add_option("--window", size, "WxH")->delimiter('x');
    app.add_option("--resources", folder, "The baked resources");
    // This macro returns from main by itself on --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    // The engine is built on the window, player and bridge, so they come first and, as locals die
    // in reverse order, outlast it.
    Window window({.width = size.first, .height = size.second, .offscreen = true});
    SilentPlayer audio;
    NoJava java;
    Engine engine({window, audio, java, folder, {}});
    for (const char* path : {"common", "particle"}) engine.resources().addSearchPath(path);
    for (const std::string& scene : scenes) addScene(engine, scene);
    if (!particles.empty())
        engine.scene().add<ParticleSystem>(particles).setPosition(engine.windowSize().centre());
    while (engine.time() < seconds) engine.step();
    // A preview from an earlier run gives way to this one.
    std::filesystem::remove(output);
    if (const std::error_code error = engine.screenshot().savePngAsNewFile(output)) {
        std::cerr << "cannot write " << output << ": " << error.message() << '\n';
        return 1;
    }
    // The picture is written even if resources had faults; the exit code still tells of them.
    return engine.resources().faults().empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
