#pragma once

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/java/java_bridge.h"
#include "engine/render/window.h"
#include "support/scratch_folder.h"

/// A Java layer that remembers what it was asked.
class RecordingJava : public engine::JavaBridge {
public:
    bool callVoid(const char* /*className*/, const char* method) override;
    bool callVoid(const char* /*className*/, const char* method, std::string_view argument) override;
    engine::JavaText callString(const char* /*className*/, const char* method) override;
    int count(std::string_view call) const { return static_cast<int>(std::ranges::count(calls, call)); }

    /// Each as "method" or "method argument".
    std::vector<std::string> calls;
    /// By method; one that is not here is missing from the Java layer.
    std::map<std::string, std::string> answers;
    /// By method, for one whose answer changes from call to call; `answers` comes first.
    std::map<std::string, std::function<std::string()>> answering;
    /// Methods that throw; they come before `answers`.
    std::set<std::string, std::less<>> throwing;
};

/// A sound device that remembers what it played, by file name without the folder.
class RecordingSound : public engine::SilentPlayer {
public:
    void playMusic(const std::filesystem::path& file) override;
    void stopMusic() override { music.clear(); }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    unsigned playEffect(const std::filesystem::path& file, bool loop) override;
    void stopEffect(unsigned id) override { loops.erase(id); }
    void stopAllEffects() override { loops.clear(); }
    int count(std::string_view file) const { return static_cast<int>(std::ranges::count(effects, file)); }

    /// A real device that plays the music and, once each, the effects as well.
    engine::AudioPlayer* speakers = nullptr;
    std::string music;
    float musicVolume = 1;
    std::vector<std::string> effects;
    /// The loops that are playing, by id.
    std::map<unsigned, std::string> loops;
};

/// Where the game writes its new files, such as photos, as it does, which may stop answering on demand, as
/// a network folder whose server stalls: a write then waits until the folder answers again, or for a minute
/// at most.
class HangingFolder {
public:
    void hang();
    void answer();
    /// How many writes have come in, and how many of those are done.
    int writesBegun() const;
    int writesDone() const;
    std::error_code write(const std::filesystem::path& file, std::string_view bytes);

private:
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    bool hanging_ = false;
    int begun_ = 0;
    int done_ = 0;
};

/// A phone or a tablet.
struct Device {
    int width = 680;
    int height = 1210;
    int notch = 0;
    /// With a height, a banner ad is loaded from the start.
    int banner = 0;
};

constexpr Device kPhone{};
constexpr Device kTablet{768, 1024};
constexpr Device kTallPhone{1080, 2400, 110, 150};

/// A name for test names: "Phone", "Tablet", "TallPhone", or the size.

inline std::string nameOf(const Device& device) {
    const auto same = [&](const Device& other) {
        return device.width == other.width && device.height == other.height && device.notch == other.notch &&
               device.banner == other.banner;
    };
    if (same(kPhone)) return "Phone";
    if (same(kTablet)) return "Tablet";
    if (same(kTallPhone)) return "TallPhone";
    return std::to_string(device.width) + "x" + std::to_string(device.height);
}

inline void PrintTo(const Device& device, std::ostream* out) { *out << nameOf(device); }

/// An engine with no display and no clock, a temporary store, and recording sound and Java.
class TestEngine {
public:
    /// The store is in a folder of its own unless another copy's is named.
    explicit TestEngine(const Device& device = kPhone, std::filesystem::path resourceFolder = RESOURCE_FOLDER,
                        std::filesystem::path sharedDataFolder = {});

    engine::Engine& engine() { return *engine_; }
    engine::Node& scene() { return engine_->scene(); }
    engine::Window& window() { return window_; }

    void step(int frames = 1);
    void wait(double seconds) { step(static_cast<int>(std::lround(seconds / engine::Engine::kStepSeconds))); }
    /// Called in place of `Engine::step`, by what measures or records a play.
    std::function<void()> stepper;

    // A finger, through the engine's own input. Each of these takes one step.
    void press(engine::Vec2 point, engine::Input::Finger finger = 0);
    void moveFinger(engine::Vec2 point, engine::Input::Finger finger = 0);
    void release(engine::Input::Finger finger = 0);

    RecordingJava java;
    RecordingSound sound;
    ScratchFolder dataFolder;
    /// It outlives the engine, for a write that does not end with the run.
    std::shared_ptr<HangingFolder> newFiles = std::make_shared<HangingFolder>();

protected:
    /// Ends the run and starts a new one on the same store.
    void restartEngine();

private:
    std::filesystem::path resourceFolder_;
    std::filesystem::path sharedDataFolder_;
    engine::Window window_;
    std::optional<engine::Engine> engine_;
};
