#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>

#include "support/player.h"

/// Plays as a small child does: taps and drags with two fingers, mostly on what there is to see, while
/// touches are cancelled, the back key is pressed and ads report in any order. Now and then it does as it is
/// told, which takes it deep into the levels. The same seed gives the same play.
///
/// It is the player's `stepper` for as long as it lives.
class RandomPlayer {
public:
    enum class Reach { ThisScreen, WholeGame };

    RandomPlayer(Player& player, unsigned seed, Reach reach);
    ~RandomPlayer() { player_.stepper = {}; }

    /// A spell of following the hints, then one of random input. Fingers may still be down after it.
    void playRound();
    /// Follows the hints, perhaps with a second finger in the way, and breaks off even in the middle of a
    /// drag.
    void followHintsFor(int frames);
    /// Lifts every finger, and follows the hints until the confetti has come. Throws when it never does.
    void finishLevel();
    void letGo();

    /// On the screen that it is on now.
    bool hasSeenConfetti() const { return sawConfetti_; }
    /// The random presses, moves, lifts, keys and ad reports so far.
    long events() const { return events_; }

private:
    /// A finger that is down, and the way that it still has to go before it lifts.
    struct Stroke {
        Vec2 at;
        std::deque<Vec2> way;
        float speed = 0;
        int restingFrames = 0;
    };

    int between(int least, int most) { return least + static_cast<int>(random_() % (most - least + 1)); }
    bool oneIn(int count) { return between(1, count) == 1; }
    float fraction() { return static_cast<float>(between(0, 1000)) / 1000; }

    void stepFrame();
    void followHintsUntil(const std::function<bool()>& isTimeToStop, bool withSecondFinger);
    void tryToFollowHint();
    void fidget(Input::Finger finger, int framesBetweenTouches);
    void beginStroke(Input::Finger finger);
    void continueStroke(Input::Finger finger);
    void interrupt();
    /// A point in the window, as a rule on something that looks as if it could be touched.
    Vec2 aim();

    Player& player_;
    std::mt19937 random_;
    Reach reach_;
    std::array<std::optional<Stroke>, 2> strokes_;
    Vec2 lastPress_;
    /// What happens before each frame.
    std::function<void()> everyFrame_;
    long events_ = 0;
    bool sawConfetti_ = false;
};

/// Calls `play` with `count` seeds from `first` on, printing each beforehand; `play` answers its events.
/// THIMBLE_SEED=N plays that seed alone. THIMBLE_EVENTS=N goes on from seed to seed until that many are
/// reached.
void forEachSeed(unsigned first, unsigned count, const std::function<long(unsigned seed)>& play);
/// Each of the three in turn.
Device deviceFor(unsigned seed);

/// Where a random play begins. `None` is the program's first start.
constexpr CURRENTSCENE kStarts[] = {CURRENTSCENE::None,      CURRENTSCENE::Heroine, CURRENTSCENE::Gown,
                                    CURRENTSCENE::Tailoring, CURRENTSCENE::Hair,    CURRENTSCENE::MakeUp,
                                    CURRENTSCENE::Show,      CURRENTSCENE::Map,     CURRENTSCENE::Trophies};
std::string nameOfStart(const testing::TestParamInfo<CURRENTSCENE>& start);
