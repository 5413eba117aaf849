#include "support/test_engine.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/files/safe_file.h"

using namespace engine;

bool RecordingJava::callVoid(const char* /*className*/, const char* method) {
    calls.emplace_back(method);
    return true;
}

bool RecordingJava::callVoid(const char* /*className*/, const char* method, std::string_view argument) {
    calls.push_back(fmt::format("{} {}", method, argument));
    return true;
}

// The call is recorded whatever comes of it. `throwing` wins over a fixed text in `answers`, and
// that over a function in `answering`; a method in none of them is reported as missing.
engine::JavaText RecordingJava::callString(const char* /*className*/, const char* method) {
    using engine::JavaCall;
    calls.emplace_back(method);
    if (throwing.contains(method)) return {JavaCall::Failed};
    if (answers.contains(method)) return {JavaCall::Answered, answers[method]};
    if (answering.contains(method)) return {JavaCall::Answered, answering[method]()};
    return {JavaCall::Missing};
}

void RecordingSound::playMusic(const std::filesystem::path& file) {
    music = file.filename();
    if (speakers) speakers->playMusic(file);
}

// The id is the number of effects so far, so the first gets 1 and none gets 0. Real speakers are
// told not to loop, while `loops` notes the request.
unsigned RecordingSound::playEffect(const std::filesystem::path& file, bool loop) {
    if (speakers) speakers->playEffect(file, false);
    effects.push_back(file.filename());
    const auto id = static_cast<unsigned>(effects.size());
    if (loop) loops[id] = effects.back();
    return id;
}

void HangingFolder::hang() {
    const std::lock_guard lock(mutex_);
    hanging_ = true;
}

void HangingFolder::answer() {
    const std::lock_guard lock(mutex_);
    hanging_ = false;
    answered_.notify_all();
}

int HangingFolder::writesBegun() const {
    const std::lock_guard lock(mutex_);
    return begun_;
}

// `writesBegun` less this is the number of writes still held up or under way.
int HangingFolder::writesDone() const {
    const std::lock_guard lock(mutex_);
    return done_;
}

// Counts itself as begun before it waits, so a test can tell that a write is stuck. It waits a
// minute at most, then writes anyway. The file is written without the mutex, so the other methods
// do not block on the disk.
std::error_code HangingFolder::write(const std::filesystem::path& file, std::string_view bytes) {
    {
        std::unique_lock lock(mutex_);
        ++begun_;
        answered_.wait_for(lock, std::chrono::minutes(1), [this] { return !hanging_; });
    }
    const std::error_code error = engine::writeNewFileApart(file, bytes);
    const std::lock_guard lock(mutex_);
    ++done_;
    return error;
}

TestEngine::TestEngine(const Device& device, std::filesystem::path resourceFolder,
                       std::filesystem::path sharedDataFolder)
    : resourceFolder_(std::move(resourceFolder)),
      sharedDataFolder_(std::move(sharedDataFolder)),
      window_({.width = device.width, .height = device.height, .safeTop = device.notch, .offscreen = true}) {
    restartEngine();
}

void TestEngine::restartEngine() {
    engine_.reset();
    const std::filesystem::path& data = sharedDataFolder_.empty() ? dataFolder.path() : sharedDataFolder_;
    // The function has its own copy of `newFiles`, so another folder put there counts only from
    // the next restart.
    engine_.emplace(Platform{window_, sound, java, resourceFolder_, data,
                             [folder = newFiles](const std::filesystem::path& file, std::string_view bytes) {
                                 return folder->write(file, bytes);
                             }});
}

void TestEngine::step(int frames) {
    // A stepper replaces the engine's step and has to call that itself, or no time passes in the
    // game.
    for (int frame = 0; frame < frames; ++frame) stepper ? stepper() : engine_->step();
}

// Throws for a point outside, where `moveFinger` clamps: a drag to x = -20 goes on at 0.
void TestEngine::press(Vec2 point, Input::Finger finger) {
    if (!Rect{{}, window_.size()}.contains(point)) {
        throw std::runtime_error(
            fmt::format("a finger cannot reach {}, {}: it is outside the window", point.x, point.y));
    }
    engine_->input().press(finger, point);
    step();
}

void TestEngine::moveFinger(Vec2 point, Input::Finger finger) {
    // A finger cannot leave the glass.
    const Size glass = window_.size();
    engine_->input().move(finger,
                          {std::clamp(point.x, 0.0f, glass.width), std::clamp(point.y, 0.0f, glass.height)});
    step();
}

void TestEngine::release(Input::Finger finger) {
    engine_->input().release(finger);
    step();
}
