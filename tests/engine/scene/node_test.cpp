/*
 * Checks how nodes are placed, removed and looked up, and how a clock turns display frames into
 * fixed steps. The placement tests convert points both ways between a node and the world, so that
 * the two directions must agree with each other.
 */
#include "engine/files/resources.h"
#include "engine/step_clock.h"
#include "support/engine_test.h"

using NodeTest = EngineTest;

TEST_F(NodeTest, PlacesContentByAnchorScaleAndClockwiseTurn) {
    Node& parent = scene().add();
    parent.setPosition({100, 50});
    parent.setScale(2);
    Node& node = parent.add();
    node.setSize({40, 20});
    node.setAnchor(kCentre);
    node.setPosition({10, 10});
    // The point (20, 20) is (0, 10) from the centre, which the turn makes (10, 0). Added to the
    // position that is (20, 10) in the parent, then doubled and moved by (100, 50) it is (140,
    // 70).
    node.setRotation(90);

    // The middle of its top edge now points to the right.
    EXPECT_THAT(node.toWorld({20, 20}), isAt(140, 70));
    EXPECT_THAT(node.fromWorld({140, 70}), isAt(20, 20));
    // Turned, the 40 by 20 box is 20 by 40 around (10, 10), so it starts at (0, -10) in the
    // parent.
    EXPECT_THAT(node.boundingBox().origin, isAt(0, -10));
    EXPECT_THAT(node.boundingBox().size.at({1, 1}), isAt(20, 40));
}

TEST_F(NodeTest, AScaleOfZeroHoldsNoPointAndGivesNoNaN) {
    Node& node = addSquare(scene(), kRed, {50, 50});
    node.setScale(0);
    EXPECT_FALSE(node.boundingBox().contains({50, 50}));
    EXPECT_TRUE(std::isfinite(node.fromWorld({50, 50}).length()));
    EXPECT_FALSE((Rect{{}, node.size()}.contains(node.fromWorld({50, 50}))));
}

TEST_F(NodeTest, ARemovedNodeHearsOfItWithItsParentAndLivesToTheEndOfTheFrame) {
    struct Leaver : Node {
        void onExit() override { parentAtExit = parent(); }
        Node* parentAtExit = nullptr;
    };
    const Ref<Leaver> node = scene().add<Leaver>();
    node->removeFromParent();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->parentAtExit, &scene());
    EXPECT_EQ(node->parent(), nullptr);
    step();
    EXPECT_FALSE(node);
}

TEST_F(NodeTest, AMissingPartIsReportedAndOneEmptyNodeStandsIn) {
    scene().add().setName("ren");
    auto& face = scene().part<Sprite>("ren/face");
    EXPECT_EQ(&face, &scene().part<Sprite>("ren/face"));
    EXPECT_EQ(scene().child("ren/face"), nullptr);
    EXPECT_THAT(engine().resources().faults(), ElementsAre("ren/face"));
}

TEST(StepClock, StepsSixtyTimesASecondAtAnyDisplayRateAndDropsAStall) {
    using namespace std::chrono_literals;
    for (const int rate : {30, 60, 144}) {
        const StepClock::Clock::time_point start;
        StepClock clock(start);
        int steps = 0;
        for (int frame = 0; frame < rate * 10; ++frame)
            steps += clock.stepsDue(start + frame * 1000000000ns / rate);
        EXPECT_NEAR(steps, 600, 1) << rate;
        // Ten seconds have passed since the last frame, some 600 steps; those beyond the cap are
        // forgotten, so the next call owes none.
        EXPECT_EQ(clock.stepsDue(start + 20s), StepClock::kMostCatchUp);
        EXPECT_EQ(clock.stepsDue(start + 20s), 0);
    }
}
