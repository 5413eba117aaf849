/*
 * Puts listening nodes into a scene, sends them touches and keys, and compares what they heard, in
 * order. Every listener writes to the fixture's one list of events, so the order between nodes
 * shows as well. Touches come either straight from the fixture's helpers or as SDL events through
 * the window, which also tests the conversion of coordinates.
 */
#include <SDL.h>

#include "support/engine_test.h"

namespace {

struct Listener : Node {
    Listener(std::vector<std::string>& events, std::string name, bool claims)
        : events(events), claims(claims) {
        setName(name);
    }

    bool onTouchBegan(const Touch& touch) override {
        hear("began", touch);
        // Runs in the middle of the dispatch, before the listener says whether it claims the
        // touch.
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(const Touch& touch) override { hear("moved", touch); }
    void onTouchEnded(const Touch& touch) override { hear("ended", touch); }
    void onTouchCancelled(const Touch& touch) override { hear("cancelled", touch); }
    void onKeyReleased(Key) override { events.push_back(name() + " key"); }
    void hear(const char* what, const Touch& touch) {
        events.push_back(name() + ' ' + what);
        last = touch;
    }

    std::vector<std::string>& events;
    bool claims;
    std::function<void()> onBegan;
    Touch last;
};

struct InputTest : EngineTest {
    // Without a priority the listener takes its turn by drawing order. The parent owns the node,
    // so the reference is good only while the node stays there.
    Listener& listen(Node& parent, const char* name, bool claims = false, std::optional<int> priority = {}) {
        auto& listener = parent.add<Listener>(events, name, claims);
        listener.listenToTouches(priority);
        return listener;
    }
    void deliver(SDL_Event event) {
        SDL_PushEvent(&event);
        window().pumpEvents(engine().input(), 0);
        step();
    }
};

TEST_F(InputTest, FixedPrioritiesComeFirstThenTheTopMostDrawn) {
    listen(scene(), "fixed -1", false, -1);
    listen(scene(), "fixed -4", false, -4);
    listen(scene(), "raised").setZ(5);
    Listener& parent = listen(scene(), "parent");
    listen(parent, "behind").setZ(-1);
    listen(parent, "hidden child").setVisible(false);
    listen(scene(), "deaf").setTouchEnabled(false);
    // Nobody claims the touch, so it passes through all who listen. A child with a negative z is
    // drawn before its parent and hears after it; being hidden does not stop a listener, being
    // disabled does.
    press({10, 10});
    EXPECT_THAT(events, ElementsAre("fixed -4 began", "fixed -1 began", "raised began", "hidden child began",
                                    "parent began", "behind began"));
}

TEST_F(InputTest, AFingerGivesOneMoveAFrameAndNoneAtRest) {
    listen(scene(), "below", true);
    Listener& top = listen(scene(), "top", true);
    press({10, 10});
    // Followed by another move in the same frame, so the point (20, 10) is passed over: the one
    // move told leads from (10, 10) to (30, 10).
    engine().input().move(0, {20, 10});
    moveFinger({30, 10});
    moveFinger({30, 10});
    release();
    EXPECT_THAT(events, ElementsAre("top began", "top moved", "top ended"));
    EXPECT_EQ(top.last.previous, (Vec2{10, 10}));
    EXPECT_EQ(top.last.location, (Vec2{30, 10}));
}

TEST_F(InputTest, ListenersMayComeAndGoDuringADispatch) {
    Listener& claimer = listen(scene(), "claimer", true);
    Listener& removed = listen(scene(), "removed", true);
    listen(scene(), "top").onBegan = [&] {
        removed.removeFromParent();
        // Added last, it would be the top-most, yet the touch under way is not offered to it.
        listen(scene(), "newcomer", true);
    };
    press({10, 10});
    // The node that holds the finger is gone, so the release reaches nobody.
    claimer.removeFromParent();
    release();
    EXPECT_THAT(events, ElementsAre("top began", "claimer began"));
}

TEST_F(InputTest, EachFingerKeepsItsOwnNodeAndLosingFocusCancelsAll) {
    listen(scene(), "first", true);
    Listener& second = listen(scene(), "second");
    press({10, 10}, 1);
    second.claims = true;
    press({20, 20}, 2);
    events.clear();
    // Both nodes already hold a finger, and neither is offered a third.
    press({30, 30}, 3);
    moveFinger({11, 11}, 1);
    deliver({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    // Losing the focus has ended the touch, so lifting the finger adds nothing.
    release(1);
    EXPECT_THAT(events, ElementsAre("first moved", "first cancelled", "second cancelled"));
}

TEST_F(InputTest, MouseAndTouchScreenStayTrueInAResizedWindow) {
    Listener& listener = listen(scene(), "node", true);
    // The picture is now 100 x 100, between two bars of 50.
    SDL_SetWindowSize(SDL_RenderGetWindow(window().backend()), 200, 100);
    deliver({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 75, .y = 25}});
    // x is (75 - 50) * 2 = 50. The scene counts y from the bottom, so y is (100 - 25) * 2 = 150.
    EXPECT_THAT(listener.last.location, isAt(50, 150));
    // The position is left at 0, 0, in the bar beside the picture; the touch must end there as
    // well.
    deliver({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT}});
    deliver({.tfinger = {.type = SDL_FINGERDOWN, .x = 0.75f, .y = 1}});
    // A finger's place is a share of the window: 0.75 * 200 = 150, less the bar of 50 and doubled,
    // is 200.
    EXPECT_THAT(listener.last.location, isAt(200, 0));
    deliver({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_THAT(events, ElementsAre("node began", "node ended", "node began", "node key"));
}

}  // namespace
