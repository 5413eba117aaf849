/*
 * Plays the tailoring level from measuring to the dressed partner, once for every style, and then
 * tests single steps on their own. The helpers from the support header do the routine work, and
 * the fixture's reach functions chain them up to the step in question. Choices are kept in
 * DataManager, outside the level, so a partner must be set before the level starts and a second
 * visit finds the earlier choices. The last test needs no level: it compares the tools' acting
 * points with their pictures.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/core/data_manager.h"
#include "game/levels/gk3/kelugk3_zhan_shi_view.h"
#include "support/play_level3.h"

namespace {

using namespace tailoring;

// One full run: whom to dress, on which screen shape, and what to pick along the way.
struct Visit {
    int partner;
    Device device;
    SuitChoices choices;
};

// GoogleTest finds this by argument lookup and uses it to name a failing case; without it the
// parameter would be printed as raw bytes.
void PrintTo(const Visit& visit, std::ostream* out) {
    *out << "style " << visit.choices.style << " for partner " << visit.partner << " on "
         << nameOf(visit.device);
}

class TailoringPlay : public testing::TestWithParam<Visit> {};

TEST_P(TailoringPlay, EndsWithThePartnerInWhatWasChosen) {
    const auto& [partner, device, suit] = GetParam();
    Player player({.device = device});
    // Has to come before startAt, because the level is entered with this partner.
    DataManager::getInstance().setSelectRenKELUGAME(partner);
    player.startAt(CURRENTSCENE::Tailoring);
    playLevel3(player, suit);

    // Pairs a part of the partner with the picture it must end up with. Style 2 in colour 1, for
    // example, gives q_2sy_1 for the jacket and q_2syxia_1 for its tails.
    const std::pair<const char*, std::string> worn[] = {
        {"nan/face", fmt::format("q_tou_{}", partner)},
        {"nan/hzshenti", fmt::format("q_hzshenti_{}", partner)},
        {"nan/yifu", fmt::format("q_{}sy_{}", suit.style, suit.colour)},
        {"nan/yifuhou", fmt::format("q_{}syxia_{}", suit.style, suit.colour)},
        {"nan/huawen", fmt::format("q_hauwen_{}", suit.pattern)},
        {"nan/liangp", fmt::format("q_lp_{}", suit.sequins)},
        {"nan/xionghua", fmt::format("q_xh_{}", suit.brooch)},
        {"nan/kuzi", fmt::format("q_ku_{}", suit.trousers)},
        {"nan/xie", fmt::format("q_xie_{}", suit.shoes)},
    };
    for (const auto& [part, picture] : worn) {
        EXPECT_TRUE(isShown(part).isMet()) << part;
        EXPECT_EQ(player.node<Sprite>(part).picture(), "q_3/q_ren/" + picture + ".png");
    }
    EXPECT_FALSE(isShown("mote").isMet());
    EXPECT_TRUE(player.sound.loops.empty());
}

// The style alone names a case, and GoogleTest needs unique names, so a second visit with the same
// style would also need another name.
INSTANTIATE_TEST_SUITE_P(EveryStyle, TailoringPlay,
                         testing::Values(Visit{1, kPhone, {1, 3, 2, 3, 4, 5, 6}},
                                         Visit{2, kTallPhone, {2, 1, 6, 5, 1, 8, 2, true}},
                                         Visit{3, kPhone, {3, 2, 3, 1, 6, 2, 8, true}},
                                         Visit{1, kTallPhone, {4, 4, 4, 6, 2, 3, 1}},
                                         Visit{3, kTablet, {5, 6, 5, 2, 3, 7, 4, true}}),
                         [](const auto& info) { return fmt::format("Style{}", info.param.choices.style); });

/// Plays up to the step that a test is about.
class Tailoring : public testing::Test {
protected:
    Tailoring() { player.startAt(CURRENTSCENE::Tailoring); }

    // The reach functions build on each other, so a test calls only the furthest one it needs.
    // They pick style 2 here and cloth 1 in the next, which later picture names rely on.
    void reachCloths() {
        measure(player);
        chooseStyle(player, 2);
    }
    void reachFirstPiece() {
        reachCloths();
        chooseCloth(player, 1);
    }
    void reachNeedleEye() {
        reachFirstPiece();
        makePiece(player, 1);
        makePiece(player, 2);
        // Both pieces must be cut out before the hand for threading appears.
        player.waitFor([] { return findNode("youshou") != nullptr; });
    }
    void reachIron() {
        reachNeedleEye();
        threadNeedle(player);
        followOutline(player, 1, kNeedle);
    }

    Player player;
};

TEST_F(Tailoring, TheTapeStaysBetweenItsStartAndTheLinesEnd) {
    player.readLine();
    const auto& tape = player.node<LoadingBar>("chizi_loading");
    const Node& handle = player.node("niao");

    // Pulled backwards past its start, the tape has to stay at 0 and not turn negative.
    takeTape(player).to(alongTape(player, -30)).release();
    EXPECT_EQ(tape.percent(), 0);
    EXPECT_EQ(handle.position().x, 0);

    // One percent short of the line's end at 50. The tape keeps its length after the release, and
    // even four seconds later the measurement is not accepted.
    takeTape(player).to(alongTape(player, 49)).release();
    player.wait(4);
    EXPECT_NEAR(tape.percent(), 49, 0.1);
    EXPECT_FALSE(canBeSeen(findNode("benzi")));

    // One leap far past the end counts once, and the rest of that touch does nothing.
    takeTape(player);
    player.moveFinger(alongTape(player, 95));
    player.moveFinger(alongTape(player, 10));
    player.moveFinger(alongTape(player, 95));
    player.release();
    // The finger reached 95, but the tape stops at the end of the line.
    EXPECT_EQ(tape.percent(), 50);
    player.wait(3);
    EXPECT_EQ(handle.position().x, 0);
    EXPECT_EQ(player.sound.count("shua.mp3"), 1);
    EXPECT_EQ(player.node<Label>("area_text").text(), "Shoulders");
}

TEST_F(Tailoring, TheLevelIgnoresATouchWhileItsRoomIsAway) {
    reachCloths();
    auto& level = dynamic_cast<BaseView&>(*player.node("zhizuo_node").parent());
    // The touch below proves something only while the level has no UI node, hence the assertion
    // that ends the test otherwise.
    ASSERT_EQ(level.getUINode(), nullptr);
    EXPECT_FALSE(level.onTouchBegan({.location = windowSize().centre()}));
}

TEST_F(Tailoring, AClothDroppedBesideTheSpotGoesBackToItsBand) {
    reachCloths();
    const Node& cloth = player.listItem(2);
    player.drag(cloth).by({0, 120}).release();
    // Read before the step, so that the comparison shows the band carrying the cloth along again
    // rather than leaving it where it was dropped.
    const Vec2 place = cloth.position();
    player.step();
    EXPECT_TRUE(canBeSeen(&cloth));
    EXPECT_NE(cloth.position(), place) << "the band moves on";
    EXPECT_FALSE(findNode("particle_guide"));
    // Zero means that no cloth has been chosen yet.
    EXPECT_EQ(DataManager::getInstance().getGK3YanSeKELUGAME(), 0);

    chooseCloth(player, 5, true);
    EXPECT_EQ(DataManager::getInstance().getGK3YanSeKELUGAME(), 5);
    EXPECT_TRUE(findNode("bu_1_view"));
}

TEST_F(Tailoring, AStrokeLiftedEarlyLosesOneDotAndCanBeFinished) {
    reachFirstPiece();
    player.traceGuide();
    for (const Tool& tool : {kChalk, kScissors}) {
        SCOPED_TRACE(tool.name);
        const auto dot = [&](int tag) { return dotOf(player, 1, tool.dots, tag); };
        Player::Drag finger = takeTool(player, tool);
        // Reaches dots 1 to 3 in turn, and a reached dot disappears. Lifting early brings back dot
        // 3 only, which is why followOutline later resumes at 3.
        for (int tag = 1; tag <= 3; ++tag) finger.tipTo(dot(tag)->worldPosition(), tool.tip);
        EXPECT_FALSE(dot(3)->isVisible());
        finger.release();
        EXPECT_TRUE(dot(3)->isVisible());
        EXPECT_FALSE(isShown("line").isMet());

        // A dot out of turn does not count, and such a stroke loses nothing.
        takeTool(player, tool).tipTo(dot(5)->worldPosition(), tool.tip).release();
        // Dot 3 is due, so touching dot 5 leaves it visible, and dot 2 stays done.
        EXPECT_FALSE(dot(2)->isVisible());
        EXPECT_TRUE(dot(5)->isVisible());

        followOutline(player, 1, tool, 3);
    }
    player.waitFor([] { return findNode("bu_2_view") != nullptr; }, 2.5);
}

TEST_F(Tailoring, AMissedNeedleCanBeTriedAgain) {
    reachNeedleEye();
    const Node& hand = player.node("youshou");
    int misses = 0;
    // Two heights at which the moving hand misses the eye. The tap is made once the hand is within
    // 2 units of the height.
    for (const float height : {215.0f, 255.0f}) {
        player.waitFor([&] { return std::abs(hand.position().y - height) < 2; });
        player.tap(windowSize().centre());
        player.wait(1);
        player.tap(windowSize().centre());
        // Two taps per round but one more miss: the second tap falls into the recoil. The wait
        // after it lets the recoil end before the next try.
        EXPECT_EQ(player.sound.count("hulaquanshibai.mp3"), ++misses) << "a tap during the recoil is ignored";
        player.wait(0.6);
    }
    threadNeedle(player);
    player.waitFor(isShown("zhen"));

    // The halves have met, and the dots for sewing lie on the first.
    const Rect left = player.node("bu_2_view").children().front()->part("tu").worldBox();
    const Rect right = player.node("bu_1_view").children().front()->part("tu").worldBox();
    // The right edge of the second piece must meet the left edge of the first, with 6 units of
    // play.
    EXPECT_NEAR(left.right(), right.left(), 6);
    // Ends at the first tag that has no dot, so the number of dots need not be known.
    for (int tag = 1; const Node* dot = dotOf(player, 1, kNeedle.dots, tag); ++tag)
        EXPECT_TRUE(right.contains(dot->worldPosition())) << tag;
}

TEST_F(Tailoring, IroningCountsMovesOverTheCreasesAndGoesOnAfterABreak) {
    reachIron();
    player.waitFor(isShown("yundou"));
    player.wait(1);
    const Node& creases = player.node("zhezhou");
    player.drag("yundou").until("zhezhou", KELUGK3ZhanShiView::kIronTip).release();
    const int faded = creases.opacity();
    EXPECT_LT(faded, Node::kOpaque);

    // Moves the iron away from the creases and lets go. Neither the movement nor the pause may
    // fade them further or undo what was reached.
    player.drag("yundou").to({660, 100}).by({0, 50}).release();
    player.wait(3);
    EXPECT_NEAR(creases.opacity(), faded, 3);
    EXPECT_GT(player.node<LoadingBar>("jdt/loading").percent(), 0);

    iron(player);
    // Finished creases keep an opacity of 5 rather than 0.
    EXPECT_EQ(creases.opacity(), 5);
    player.waitFor(isShown("mote"), 2);
}

TEST_F(Tailoring, AJacketDroppedShortGoesBackWholeToTheMannequin) {
    reachIron();
    iron(player);
    trimJacket(player, {});
    // The drag is held open so that the jacket and its tails can be checked in mid-air, where the
    // mannequin must show neither twice.
    Player::Drag finger = player.drag("mote/yifu");
    finger.to({670, 200});
    EXPECT_TRUE(canBeSeen(findNode("drop_view/yifuhou")));
    EXPECT_FALSE(canBeSeen(findNode("mote/yifuhou2"))) << "the tails go along";
    finger.release();
    player.step();
    EXPECT_TRUE(canBeSeen(findNode("mote/yifuhou2")));
    // Still the picture from before the dressing, as the jacket never reached the partner.
    EXPECT_EQ(player.node<Sprite>("nan/yifu").picture(), "q_3/q_ren/q_sy_mr.png");

    dressPartner(player, {});
    player.waitForConfetti();
}

TEST_F(Tailoring, ASecondVisitStartsFromTheEarlierChoices) {
    playLevel3(player, {.style = 4, .pattern = 3, .sequins = 5});
    player.startAt(CURRENTSCENE::Tailoring);
    reachIron();
    iron(player);
    // Pattern 3 comes from the first visit and is already ticked, though nothing was picked in
    // this one.
    EXPECT_TRUE(player.listItem(3).child("list_yes"));
    EXPECT_FALSE(player.listItem(4).child("list_yes"));
    // The new visit chose style 2 and cloth 1 on its way, so these replace style 4, while the
    // sequins are still number 5 from before.
    EXPECT_EQ(player.node<Sprite>("mote/yifu").picture(), "q_3/q_ren/q_2sy_1.png");
    EXPECT_EQ(player.node<Sprite>("mote/yifu/liangp").picture(), "q_3/q_ren/q_lp_5.png");
    trimJacket(player, {});
    dressPartner(player, {});
    player.waitForConfetti();
}

TEST(TailoringTools, HaveTheirDrawnTipsWhereTheyAct) {
    // A point is a fraction of the picture's size: the tool's fixed place plus the tip offset that
    // the level uses.
    const struct {
        const char* picture;
        Vec2 point;
    } tools[] = {
        {"tailoring/chalk.png", Vec2{0.8f, 0.2f} + kChalk.tip},
        {"q_3/q_daoju/sy/q_jg.png", Vec2{0.8f, 0.2f} + kScissors.tip},
        {"tailoring/needle.png", Vec2{0.3f, 0.5f} + kNeedle.tip},
        {"q_3/q_daoju/sy/q_yd.png", Vec2{0.5f, 0.8f} + KELUGK3ZhanShiView::kIronTip},
    };
    // Must be running before the first picture is loaded.
    const TestEngine running;
    for (const auto& [picture, point] : tools) {
        // Every tool points to the left.
        const Image image = Image::load(picture);
        Vec2 tip{static_cast<float>(image.width()), 0};
        for (int y = 0; y < image.height(); ++y) {
            // Looks for the leftmost pixel that is more than half opaque. The bound shrinks with
            // each find, so a later row wins only if it reaches strictly further left, and a tie
            // keeps the earlier row.
            for (int x = 0; static_cast<float>(x) < tip.x; ++x) {
                if (image.at(x, y).a > 128) tip = {static_cast<float>(x), static_cast<float>(y)};
            }
        }
        const Size size{static_cast<float>(image.width()), static_cast<float>(image.height())};
        // Both points are in pixels here, and the tip may be off by less than 6 of them.
        EXPECT_LT((tip - size.at(point)).length(), 6) << picture;
    }
}

}  // namespace
