/*
 * Plays the game with random touches, keys and ad reports drawn from one seeded generator. The
 * player's `stepper` is pointed at `stepFrame`, so frames stepped through the player, also while
 * it waits or follows a hint, first run `everyFrame_`, which feeds in input or throws to break
 * off. Each finger's state lives in `strokes_` between frames. An added or removed draw from
 * `random_` changes what a seed plays from there on. `forEachSeed` runs such plays and names the
 * seed in any failure.
 */
#include "support/random_player.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/services/entry_points.h"
#include "game/services/sdk_manager.h"
#include "support/app_server.h"
#include "support/follow_hints.h"

namespace {

// A success report is listed twice, so that `interrupt` draws it with a chance of 2 in 12 instead
// of 1 in 12. The entries are called with a null environment and class.
constexpr void (*kAdReports[])(JNIEnv*, jclass) = {
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoSuccess,
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoSuccess,
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoClose,
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoCloseComplete,
    Java_org_stagekit_lib_ADRewardVideoManager_noNetwork,
    Java_org_stagekit_lib_ADRewardVideoManager_isNetwork,
    Java_org_stagekit_lib_ADInterstialManager_onInterstitialSuccess,
    Java_org_stagekit_lib_ADInterstialManager_onInterstitialSuccess,
    Java_org_stagekit_lib_ADInterstialManager_onInterstitialCloseComplete,
    Java_org_stagekit_lib_ADBannerManager_onBannerSuccess,
    Java_org_stagekit_lib_ADBannerManager_onBannerClose,
    [](JNIEnv*, jclass) { SDKManager::getInstance().onAppList(AppServer::samplePackage("bunny")); },
};

/// Thrown between two frames, out of whatever the player is doing.
struct BreakOff {};

/// The boxes of the things in sight. What moves is there several times, as it catches the eye.
void collectTargets(const Node& node, const Transform& parentToWorld, std::vector<Rect>& targets) {
    // Returning here leaves out the children as well, since what hides a node hides its whole
    // subtree.
    if (!node.isVisible() || node.opacity() == 0 || node.scale().x == 0) return;
    const Transform toWorld = parentToWorld * node.toParent();
    const Rect box = toWorld.apply(Rect{{}, node.size()});
    // Something wider than 90% of the window is taken for a background and is no target itself,
    // but its children are still searched.
    const bool isScenery = box.size.width > 0.9f * windowSize().width;
    if (!box.size.empty() && !isScenery && box.intersects({{}, windowSize()}))
        targets.insert(targets.end(), node.hasActions() ? 4 : 1, box);
    for (const Node* child : node.children()) collectTargets(*child, toWorld, targets);
}

bool leavesTheScreen(Vec2 point) {
    for (const Node* menu : ButtonLayer::getInstance().children()) {
        for (const char* name : {"hud_next", "hud_home", "hud_map"}) {
            if (BaseView::getIsClickNode(menu->child(name), point)) return true;
        }
    }
    return false;
}

std::optional<long> numberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::optional(std::stol(text)) : std::nullopt;
}

}  // namespace

RandomPlayer::RandomPlayer(Player& player, unsigned seed, Reach reach)
    : player_(player), random_(seed), reach_(reach) {
    player_.stepper = [this] { stepFrame(); };
}

// The flag latches, so confetti that has stopped falling still counts. The curtain is looked at
// last and wins over confetti seen in the same frame.
void RandomPlayer::stepFrame() {
    if (everyFrame_) everyFrame_();
    // Steps the engine itself: `player_.step()` would call the stepper, which is this method,
    // without end.
    player_.engine().step();
    sawConfetti_ = sawConfetti_ || isConfettiFalling().isMet();
    if (EffectLayer::getInstance().child("curtain")) sawConfetti_ = false;
}

// The loop has no other normal way out than `BreakOff`, thrown from `everyFrame_` while the player
// steps a frame. It is no `std::runtime_error`, so `tryToFollowHint` lets it through. The hook
// refers to this call's arguments and must be cleared before returning.
void RandomPlayer::followHintsUntil(const std::function<bool()>& isTimeToStop, bool withSecondFinger) {
    everyFrame_ = [&] {
        if (isTimeToStop()) throw BreakOff{};
        if (withSecondFinger) fidget(1, 30);
    };
    try {
        while (true) tryToFollowHint();
    } catch (const BreakOff&) {
        everyFrame_ = {};
    }
}

// The release after a failure also steps a frame. Without that, a hint that fails at once every
// time would keep `followHintsUntil` looping with its stop condition never asked.
void RandomPlayer::tryToFollowHint() {
    try {
        followHint(player_, random_);
    } catch (const std::runtime_error&) {
        // What it was about to use has gone meanwhile, or lies outside the window.
        player_.release();
    }
}

// The count is checked before the engine steps: with 2 it goes 1, 0, -1, so two frames are played,
// and with 0 none.
void RandomPlayer::followHintsFor(int frames) {
    followHintsUntil([&] { return --frames < 0; }, oneIn(2));
}

void RandomPlayer::playRound() {
    followHintsFor(between(0, 500));
    // A drag that was broken off goes on somewhere else, or ends here.
    strokes_[0] = Stroke{.at = aim(), .speed = 30, .restingFrames = oneIn(3) ? between(0, 200) : 0};
    if (oneIn(2)) strokes_[0]->way = {aim()};

    // The average pause in frames before an idle finger touches again. At 2, the second finger
    // waits about 8 frames; at 15, about 60.
    const int calm = oneIn(2) ? 2 : 15;
    everyFrame_ = [this, calm] {
        fidget(0, calm);
        fidget(1, 4 * calm);
        if (oneIn(40)) interrupt();
    };
    player_.step(between(20, 400));
    everyFrame_ = {};
    if (oneIn(2)) letGo();
    if (oneIn(12)) player_.engine().draw();
}

void RandomPlayer::letGo() {
    for (const Input::Finger finger : {0, 1}) player_.engine().input().release(finger);
    strokes_ = {};
    player_.step();
}

// The deadline is in the engine's time, not real time. Following the hints may break off in the
// middle of a drag, hence the second `letGo`.
void RandomPlayer::finishLevel() {
    constexpr double kPatienceSeconds = 600;
    letGo();
    const double deadline = player_.engine().time() + kPatienceSeconds;
    followHintsUntil([&] { return sawConfetti_ || player_.engine().time() > deadline; }, false);
    letGo();
    if (!hasSeenConfetti()) throw std::runtime_error("the level cannot be finished");
}

void RandomPlayer::fidget(Input::Finger finger, int framesBetweenTouches) {
    if (strokes_.at(finger)) return continueStroke(finger);
    if (oneIn(framesBetweenTouches)) beginStroke(finger);
}

void RandomPlayer::beginStroke(Input::Finger finger) {
    // One press in four repeats the last place, whichever finger was there, which makes for double
    // taps and two fingers on one thing.
    const Vec2 point = oneIn(4) ? lastPress_ : aim();
    // Even where it may leave, it mostly stays, or it would see little but curtains.
    if (leavesTheScreen(point) && (reach_ == Reach::ThisScreen || !oneIn(6))) return;
    lastPress_ = point;
    Stroke stroke{.at = point, .speed = static_cast<float>(between(15, 150))};
    if (oneIn(8)) stroke.restingFrames = between(1, 120);
    // Half of the strokes have no way to go and are plain taps or holds; the others get one to
    // four legs.
    for (int legs = oneIn(2) ? 0 : between(1, 4); legs > 0; --legs) stroke.way.push_back(aim());
    strokes_.at(finger) = stroke;
    player_.engine().input().press(finger, point);
    ++events_;
    // Some taps are over before the game has heard of them.
    if (oneIn(5)) continueStroke(finger);
}

// Moves a finger by one frame. With 100 to go at speed 30 it makes three moves of 30, then lands
// exactly on the point with the last 10. A distance of zero counts as arrived, so it is never
// divided by.
void RandomPlayer::continueStroke(Input::Finger finger) {
    Stroke& stroke = *strokes_.at(finger);
    Input& input = player_.engine().input();
    if (!stroke.way.empty()) {
        const float distance = (stroke.way.front() - stroke.at).length();
        const bool arrives = distance <= stroke.speed;
        stroke.at =
            arrives ? stroke.way.front() : lerp(stroke.at, stroke.way.front(), stroke.speed / distance);
        if (arrives) stroke.way.pop_front();
        input.move(finger, stroke.at);
        ++events_;
    } else if (--stroke.restingFrames < 0) {
        // Reached once the way is done and the rest used up: with 0 resting frames on the first
        // call after the last leg, with 3 on the fourth.
        input.release(finger);
        strokes_.at(finger).reset();
        ++events_;
    }
}

// The draws follow one another, so about 4% are the back key, 16% cancelled touches and 80% ad
// reports. Cancelling leaves `strokes_` alone, so moves and a lift still follow for those fingers.
void RandomPlayer::interrupt() {
    ++events_;
    if (oneIn(25)) return player_.engine().input().releaseKey(Key::Back);
    if (oneIn(6)) return player_.engine().input().cancelTouches();
    kAdReports[between(0, std::size(kAdReports) - 1)](nullptr, nullptr);
}

Vec2 RandomPlayer::aim() {
    const Size window = windowSize();
    std::vector<Rect> targets;
    collectTargets(oneIn(3) ? player_.scene() : MainLayer::getInstance(), {}, targets);
    // An empty list has to count as random, or the modulo below would divide by zero.
    const bool atRandom = targets.empty() || oneIn(8);
    const Rect box = atRandom ? Rect{{}, window} : targets[random_() % targets.size()];
    // Braces evaluate from left to right, so x is drawn before y and a seed gives the same point
    // with any compiler.
    const Vec2 point = box.origin + box.size.at(oneIn(2) ? kCentre : Vec2{fraction(), fraction()});
    // This way round, a damaged scene's "not a number" ends up in the window as well.
    return {std::min(window.width, std::max(0.0f, point.x)),
            std::min(window.height, std::max(0.0f, point.y))};
}

void forEachSeed(unsigned first, unsigned count, const std::function<long(unsigned seed)>& play) {
    const auto chosenSeed = numberFromEnvironment("THIMBLE_SEED");
    const auto wantedEvents = numberFromEnvironment("THIMBLE_EVENTS");
    if (chosenSeed) {
        first = static_cast<unsigned>(*chosenSeed);
        count = 1;
    }
    long events = 0;
    // THIMBLE_EVENTS overrides the count, even with THIMBLE_SEED set: play then starts at that
    // seed and goes on to the next ones.
    for (unsigned seed = first; wantedEvents ? events < *wantedEvents : seed < first + count; ++seed) {
        // Printed, since a crash would take a trace with it.
        fmt::print("THIMBLE_SEED={} ({} events so far)\n", seed, events);
        std::fflush(stdout);
        SCOPED_TRACE(fmt::format("THIMBLE_SEED={}", seed));
        try {
            events += play(seed);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            // A play that throws adds no events. If nothing has been counted yet, going on could
            // repeat the failure forever under THIMBLE_EVENTS.
            if (events == 0) return;
        }
    }
    fmt::print("{} events\n", events);
}

Device deviceFor(unsigned seed) { return std::array{kPhone, kTablet, kTallPhone}[seed % 3]; }

// The names run parallel to `kStarts` and must keep its order and length. GoogleTest wants them
// unique and without spaces or dashes.
std::string nameOfStart(const testing::TestParamInfo<CURRENTSCENE>& start) {
    constexpr const char* kNames[] = {"FirstStart", "Heroine", "Gown", "Tailoring", "Hair",
                                      "MakeUp",     "Show",    "Map",  "Trophies"};
    return kNames[std::ranges::find(kStarts, start.param) - kStarts];
}
