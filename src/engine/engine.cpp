/*
 * Runs the game in fixed steps of a sixtieth of a second and owns most of the services that the
 * steps use. `run` pumps the window's events, takes as many steps as the clock finds due, then
 * draws and presents once. Within a step, work from other threads and the HTTP client come before
 * input, and input before the scheduler, so actions see the effects of all three. Game time is
 * counted in steps, so it stands still while the window is minimised.
 */
#include "engine/engine.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/actions/scheduler.h"
#include "engine/audio/audio_player.h"
#include "engine/files/resources.h"
#include "engine/input/input.h"
#include "engine/java/main_thread.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/step_clock.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

// Set while an engine lives. `current` dereferences it unchecked, so it must not be called before
// the constructor or after the destructor.
Engine* currentEngine = nullptr;
std::atomic<bool> quitRequested = false;

/// A screen frees and asks for megabytes of pictures while it plays. Getting those pages back from the system
/// takes longer than decoding into them, so the allocator is told to keep them; `purgeCaches` hands them back
/// between screens, so that memory does not creep up from one round of the levels to the next.
void keepFreedMemory() {
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    // Blocks below 32 MB now come from the heap instead of mappings of their own, which would go
    // back to the system as soon as they are freed.
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 256 * kMegabyte);
    // Pictures are decoded on other threads and freed on this one: in one arena, they are reused.
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

// Members are destroyed in reverse order, so whatever is declared after the renderer goes before
// it.
struct Engine::State {
    explicit State(const Platform& given)
        : platform(given),
          renderer(given.window.backend()),
          resources(given.resourceFolder),
          store(given.dataFolder),
          newFiles(given.writeNewFile) {}

    Platform platform;
    Renderer renderer;
    Resources resources;
    KeyValueStore store;
    NewFileWriter newFiles;
    TextLanguage language;
    TextureCache textures;
    Scheduler scheduler;
    Input input;
    HttpClient http;
    MainThreadQueue fromOtherThreads;
    std::vector<std::shared_ptr<void>> keptForRun;
    std::vector<std::shared_ptr<Node>> removedThisFrame;
    std::shared_ptr<Node> scene = make<Node>();
    long steps = 0;
};

Engine::Engine(const Platform& platform) : state_(std::make_unique<State>(platform)) {
    currentEngine = this;
    keepFreedMemory();
    scene().setSize(windowSize());
    // Entering comes last, so that enter hooks find the current engine set and the root already
    // sized.
    scene().enter();
}

Engine::~Engine() {
    // Exit hooks may still use every service, and textures must go while the renderer is there.
    scene().exit();
    // Scene, removed nodes, kept objects and textures go in this order while `current` still
    // works, as destructors may call it. Kept objects go newest first, so a later one may rely on
    // an earlier one to the end.
    state_->scene.reset();
    state_->removedThisFrame.clear();
    while (!state_->keptForRun.empty()) state_->keptForRun.pop_back();
    state_->textures = {};
    currentEngine = nullptr;
}

Engine& Engine::current() { return *currentEngine; }

void Engine::requestQuit() { quitRequested = true; }

void Engine::run() {
    Window& window = state_->platform.window;
    StepClock clock(StepClock::Clock::now());
    bool shown = false;
    // Taking the request clears it, so the one that ends this loop does not also end a later run.
    while (!window.isClosed() && !quitRequested.exchange(false)) {
        window.pumpEvents(input(), 0);
        if (window.isMinimised()) {
            sleepWhileMinimised();
            // A clock that starts now leaves the time spent minimised out of the steps due.
            clock = StepClock(StepClock::Clock::now());
        } else if (const int due = clock.stepsDue(StepClock::Clock::now())) {
            // Steps that are late share one drawing: with three due, the game moves on by 3/60 s
            // and only the last state is shown.
            for (int count = 0; count < due; ++count) step();
            draw();
            window.present();
            if (!std::exchange(shown, true)) log::debug("the first frame is shown");
        } else {
            std::this_thread::sleep_until(clock.nextStep());
        }
    }
}

void Engine::sleepWhileMinimised() {
    constexpr int kLookForQuitMilliseconds = 250;
    Window& window = state_->platform.window;
    audio().setSuspended(true);
    // The quit flag is read here without being cleared, so that the loop in `run` still finds it
    // and ends.
    while (window.isMinimised() && !window.isClosed() && !quitRequested) {
        window.pumpEvents(input(), kLookForQuitMilliseconds);
    }
    audio().setSuspended(false);
}

void Engine::step() {
    // Counted first, so everything in the very first step already sees a time of 1/60 s.
    ++state_->steps;
    state_->fromOtherThreads.drain();
    http().poll(time());
    input().dispatch(scene());
    scheduler().step(kStepSeconds);
    store().saveIfDue();
    // Input handlers and actions have returned by now, so a node that was removed from within its
    // own callback can be let go.
    state_->removedThisFrame.clear();
}

void Engine::draw() {
    textures().decodeAhead(scene());
    renderer().drawFrame(windowSize(), state_->platform.window.pictureBox(),
                         [this] { scene().visit(renderer(), {}, {}); });
}

Image Engine::screenshot() {
    Texture picture(static_cast<int>(windowSize().width), static_cast<int>(windowSize().height));
    renderer().drawInto(picture, {}, [this] { scene().visit(renderer(), {}, {}); });
    return renderer().read(picture);
}

// Multiplying the count, rather than adding up step lengths, keeps rounding errors from piling up:
// 90 steps give 1.5 s.
double Engine::time() const { return static_cast<double>(state_->steps) * kStepSeconds; }

Node& Engine::scene() const { return *state_->scene; }
Size Engine::windowSize() const { return state_->platform.window.size(); }
Rect Engine::safeArea() const { return state_->platform.window.safeArea(); }
Input& Engine::input() const { return state_->input; }
Scheduler& Engine::scheduler() const { return state_->scheduler; }
Renderer& Engine::renderer() const { return state_->renderer; }
TextureCache& Engine::textures() const { return state_->textures; }
Resources& Engine::resources() const { return state_->resources; }
KeyValueStore& Engine::store() const { return state_->store; }

NewFileWriter& Engine::newFiles() const { return state_->newFiles; }
HttpClient& Engine::http() const { return state_->http; }
AudioPlayer& Engine::audio() const { return state_->platform.audio; }
JavaBridge& Engine::java() const { return state_->platform.java; }
TextLanguage& Engine::language() const { return state_->language; }

void Engine::purgeCaches() {
    textures().purge();
#ifdef __GLIBC__
    // Trimming follows the purge, so that the pages it has just freed can go back too; the
    // thresholds set at the start would otherwise hold them.
    malloc_trim(0);
#endif
}

// The node lives to the end of the current step, even if more steps follow before the next
// drawing; one handed over between steps lasts through the next step.
void Engine::keepUntilFrameEnd(std::shared_ptr<Node> node) {
    state_->removedThisFrame.push_back(std::move(node));
}

void Engine::keepForRun(std::shared_ptr<void> object) { state_->keptForRun.push_back(std::move(object)); }

}  // namespace engine
