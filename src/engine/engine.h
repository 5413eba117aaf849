#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/files/new_file_writer.h"
#include "engine/scene/geometry.h"

namespace engine {

class AudioPlayer;
class HttpClient;
class Image;
class Input;
class JavaBridge;
class KeyValueStore;
class Node;
class Renderer;
class Resources;
class Scheduler;
class TextureCache;
class Window;

/// What the shell around the engine provides. All of it outlives the engine.
struct Platform {
    Window& window;
    AudioPlayer& audio;
    JavaBridge& java;
    std::filesystem::path resourceFolder;
    std::filesystem::path dataFolder;
    /// How new files such as photos are written, off the main thread; the safe way unless a test holds it.
    NewFileWriter::Write writeNewFile = {};
};

/// The language that texts are shown in.
struct TextLanguage {
    /// Such as "ja"; it picks the fonts where several languages share a script.
    std::string code = "en";
    /// The text for a key that a scene file names.
    std::function<std::string(const std::string& key)> translate;
};

/// One run of the app: the scene, its clock, and the services. There is one at a time.
class Engine {
public:
    static constexpr double kStepSeconds = 1.0 / 60;

    explicit Engine(const Platform& platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& current();

    /// Steps and draws in real time until the window is closed or `requestQuit` is called.
    void run();
    /// Safe from any thread and from a signal handler.
    static void requestQuit();
    /// Advances the game by one fixed step.
    void step();
    /// Draws the scene into the window; the window then presents it.
    void draw();
    /// What the window would show now, at the world's size.
    Image screenshot();
    /// Seconds of game time since the start.
    double time() const;

    /// The root of the node tree.
    Node& scene() const;
    Size windowSize() const;
    Rect safeArea() const;

    Input& input() const;
    Scheduler& scheduler() const;
    Renderer& renderer() const;
    TextureCache& textures() const;
    Resources& resources() const;
    KeyValueStore& store() const;
    HttpClient& http() const;
    AudioPlayer& audio() const;
    JavaBridge& java() const;
    TextLanguage& language() const;
    NewFileWriter& newFiles() const;

    /// Frees the resources that nothing uses any more.
    void purgeCaches();
    void keepUntilFrameEnd(std::shared_ptr<Node> node);
    /// Keeps an object alive until the run ends, after the scene.
    void keepForRun(std::shared_ptr<void> object);

private:
    void sleepWhileMinimised();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
