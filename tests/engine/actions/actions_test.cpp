/*
 * Runs actions on nodes of a scene frame by frame, then compares positions, opacity or the order
 * of noted events with numbers worked out by hand. The counts rest on a frame of 1/60 second, so
 * 30 steps make half a second. Notes land in the events list the fixture shares with its tests.
 */
#include "support/engine_test.h"

#include <limits>

using ActionsTest = EngineTest;

TEST_F(ActionsTest, LeftoverTimeCarriesOverAndEqualWaitsEndInStartOrder) {
    Node& early = scene().add();
    Node& late = scene().add();
    // Each wait of 0.025 s is one and a half frames. Were the leftover half dropped, every wait
    // would take two frames and the twenty would need 40 steps, not 30.
    late.run(sequence(repeat(20, delay(0.025f)), note("in pieces")));
    early.run(sequence(delay(0.5f), note("whole")));
    // The longer of the two sets the pace: 0.21 + 0.29 = 0.5 s.
    late.run(sequence(together(delay(0.11f), delay(0.21f)), delay(0.29f), note("together")));
    step(29);
    EXPECT_THAT(events, IsEmpty());
    step();
    EXPECT_THAT(events, ElementsAre("in pieces", "whole", "together"));
}

TEST_F(ActionsTest, AWaitOfNoSensibleLengthTakesNoTime) {
    for (const float seconds : {-1000.5f, std::numeric_limits<float>::quiet_NaN()}) {
        Node& node = scene().add();
        // Taken as time already spent, -1000.5 s would put the loop of two seconds half a second
        // ahead, at x = 40 instead of 10.
        node.run(sequence(delay(seconds), forever(moveBy(1, {60, 0}), moveBy(1, {-60, 0}))));
        step(10);
        EXPECT_THAT(node.position(), isAt(10, 0)) << seconds;
    }
}

TEST_F(ActionsTest, WaitOutsideTheSceneAndWhilePausedButRunWhileHidden) {
    const auto node = make<Node>();
    node->setVisible(false);
    node->run(moveBy(1, {60, 0}));
    step(10);
    EXPECT_THAT(node->position(), isAt(0, 0));
    scene().addChild(node);
    step(10);
    node->setPaused(true);
    step(10);
    EXPECT_THAT(node->position(), isAt(10, 0));
}

TEST_F(ActionsTest, MovesAndJumpsAddUp) {
    Node& node = scene().add();
    node.run(moveTo(1, {100, 0}));
    node.run(moveBy(1, {0, 40}, Ease::BackOut));
    node.run(jumpBy(1, {10, 0}, 50));
    wait(0.5);
    // Each action adds its own change, so half way x is 50 + 5 and y is the jump's height plus the
    // overshooting 43.5.
    EXPECT_THAT(node.position(), isAt(55, 50 + 40 * 1.0877f, 0.1f));
    wait(0.5);
    EXPECT_THAT(node.position(), isAt(110, 40));
}

TEST_F(ActionsTest, TurnGoesStraightToTheNumberAndFadeEndsExactly) {
    Node& node = scene().add();
    node.setOpacity(254);
    node.run(sequence(rotateTo(1, 180), rotateTo(1, 360)));
    node.run(fadeIn(2));
    wait(1.5);
    EXPECT_NEAR(node.rotation(), 270, 0.01);
    // At 1.5 of 2 seconds the value is 254.75, which still reads as 254.
    EXPECT_EQ(node.opacity(), 254);
    wait(0.5);
    EXPECT_EQ(node.opacity(), 255);
    EXPECT_FALSE(node.hasActions());
}

TEST_F(ActionsTest, ACurvePassesThroughItsPoints) {
    Node& node = scene().add();
    node.run(moveThrough(1, {{50, 10}, {0, 20}}));
    wait(0.5);
    EXPECT_THAT(node.position(), isAt(50, 10));
    wait(0.5);
    EXPECT_THAT(node.position(), isAt(0, 20));
}

TEST_F(ActionsTest, AStepMayStopActionsAndRemoveNodes) {
    Node& first = scene().add();
    Node& second = scene().add();
    first.run(sequence(call([&] { first.stopActions(7); }), note("after its own stop")), 7);
    first.run(sequence(note("other tag"), call([&] { second.removeFromParent(); }), removeSelf(),
                       note("after removal")));
    second.run(note("removed"));
    // A loop that takes no time must still let the step end. How often it notes is left open, so
    // its notes are erased below.
    scene().run(forever(note("endless")));
    step();
    std::erase(events, "endless");
    EXPECT_THAT(events, ElementsAre("other tag"));
    EXPECT_THAT(scene().children(), IsEmpty());
}

TEST(Ease, CurvesHaveTheirShapes) {
    const std::pair<Ease, float> atHalfTime[] = {
        {Ease::Linear, 0.5f},     {Ease::in(3), 0.125f},    {Ease::out(3), 0.875f},  {Ease::BackIn, -0.0877f},
        {Ease::BackOut, 1.0877f}, {Ease::ExpoOut, 0.9688f}, {Ease::SineInOut, 0.5f},
    };
    for (const auto& [ease, expected] : atHalfTime) EXPECT_NEAR(ease(0.5f), expected, 1e-3) << ease.curve;
}
