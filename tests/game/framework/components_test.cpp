/*
 * Drives widgets with simulated touches on a blank screen, then checks the node tree, the recorded
 * sounds and the messages that reach screen->events. A test adds its widget to the screen, lets
 * engine time pass with wait or step so that animations can run, and compares the result. A Ref
 * reads false once its node is deleted, which shows that a widget has gone; a plain reference to
 * such a node must not be used afterwards.
 */
#include "engine/files/resources.h"
#include "engine/widgets/loading_bar.h"
#include "game/core/skelmo.h"
#include "game/framework/func.h"
#include "game/framework/game_list_view.h"
#include "game/framework/guide_arrow.h"
#include "game/framework/select_operate.h"
#include "game/levels/common/du_bai_view.h"
#include "game/levels/common/mini_game_views.h"
#include "game/levels/common/step_end_view.h"
#include "support/blank_screen.h"
#include "support/recorded_warnings.h"

namespace {

/// The widgets that no level uses yet, in the studio.
struct ComponentsTest : BlankScreenTest {
    explicit ComponentsTest(PlayerOptions options = {}) : BlankScreenTest(std::move(options)) {
        screen->addChild(
            ReaderManager::getNodeFromStudio("q_csb/2_bj.csb", ALIGNTYPE::Centre, SCALETYPE::Cover));
    }

    static Sprite& addCorsage(Node& parent, Vec2 place) {
        auto& corsage = parent.add<Sprite>("q_2/ui/q_xionghua1.png");
        corsage.setName("zhuangshi");
        corsage.setPosition(place);
        return corsage;
    }
};

struct SkeletonTest : ComponentsTest {
    SkeletonTest() : ComponentsTest({.allowResourceFaults = true}) {
        engine().resources().addSearchPath(FIXTURE_FOLDER);
    }
};

TEST_F(SkeletonTest, BonesCarryTheirPicturesForThePlayCount) {
    screen->addChild(SkelmoManager::getActionNodeFromSkelmo("wave", ALIGNTYPE::Centre, SCALETYPE::Fit, 2));
    wait(1.5);
    // The hand turns on an arm of 100 about (340, 605): at 45 degrees both offsets are 100 * 0.707
    // = 70.7. Two seconds later the arm lies level, at 340 + 100 = 440.
    EXPECT_THAT(node("hand").worldPosition(), isAt(340 + 70.7f, 605 + 70.7f, 0.1f));
    wait(2);
    EXPECT_THAT(node("hand").worldPosition(), isAt(440, 605));
    shot("skeleton");

    const RecordedWarnings warnings;
    const auto unknown = SkelmoManager::getActionNodeFromSkelmo("nobody", ALIGNTYPE::Top, SCALETYPE::Fit, 0);
    screen->addChild(unknown);
    step();
    EXPECT_THAT(unknown->children().at(0)->children(), IsEmpty());
    EXPECT_EQ(warnings.lines.size(), 1);
}

TEST_F(ComponentsTest, ASelectionFrameScalesTurnsMovesAndDeletesItsItem) {
    const Ref<> item = addCorsage(*screen, {300, 600});
    const Ref<GuideArrow> arrow = GuideArrow::initWithRotation(0, addCorsage(*screen, {500, 300}));
    SelectOperateManager& frames = SelectOperateManager::getInstance();
    frames.addSelectOperateNoMove(*item);
    // This touch starts level with the item.
    swipe({400, 600}, {450, 450});
    // Seen from the item at (300, 600), the finger went from (100, 0) to (150, -150). Its distance
    // grew from 100 to about 212, yet the scale stops at 1.5; its direction dropped by 45 degrees,
    // which counts as a rotation of +45.
    EXPECT_THAT(item->scale(), isAt(1.5f, 1.5f));
    EXPECT_NEAR(item->rotation(), 45, 0.01);
    swipe({300, 600}, {600, 600});
    EXPECT_THAT(item->scale(), isAt(1.5f, 1.5f));
    tap(Vec2{100, 100});
    EXPECT_THAT(item->children(), IsEmpty());

    frames.addSelectOperate(*item, {100, 100}, {600, 900});
    shot("frame");
    arrow->FadeToRemove();
    swipe({300, 600}, {200, 300});
    EXPECT_THAT(item->position(), isAt(200, 300));
    // Ending at x = 100, the first value given to addSelectOperate, deletes the item, while (200,
    // 300) only moved it.
    swipe({200, 300}, {100, 300});
    EXPECT_FALSE(item);
    EXPECT_FALSE(arrow);
}

TEST_F(ComponentsTest, AnEditPanelWorksItsDecorationAndThrowsItAwayOnce) {
    auto& cloth = screen->add<Sprite>("ui/panel_tall.png");
    cloth.setPosition({340, 600});
    const auto addDecoration = [&](Vec2 place) -> func& {
        Node& corsage = addCorsage(cloth, place);
        auto& panel = corsage.add<func>(cloth.picture());
        panel.setPosition(corsage.size().centre());
        wait(1);
        return panel;
    };
    func& first = addDecoration({300, 600});
    const Ref<> decoration = first.parent();
    shot("panel");
    // One accepted tap multiplies the scale by 1.1. As 1.1^5 = 1.61, five of the seven taps count
    // and the other two play the refusal sound.
    for (int count = 0; count < 7; ++count) tap("add");
    EXPECT_NEAR(decoration->scale().x, 1.61, 0.01);
    EXPECT_EQ(sound.count("unuse.mp3"), 2);
    // Turning lasts as long as the button is held, here about 30 degrees in one second. The second
    // wait shows that the release ended both the turning and its looped sound.
    press(centreOf(node("turn_right")));
    wait(1);
    release();
    wait(1);
    EXPECT_NEAR(decoration->rotation(), 30, 1);
    EXPECT_THAT(sound.loops, IsEmpty());
    tap("ok");

    const func& second = addDecoration({300, 180});
    EXPECT_FALSE(first.isOpen());
    // Raised so that the tap reaches this decoration. Opening its panel again has to close the
    // other one.
    decoration->setZ(1);
    tap(*decoration);
    EXPECT_TRUE(first.isOpen());
    EXPECT_FALSE(second.isOpen());
    wait(1);
    // The decoration goes while the finger is still down, so the release then reaches a touch
    // whose node no longer exists.
    Drag finger = drag(*decoration).to({5, 770}).to({5, 300});
    EXPECT_FALSE(decoration);
    finger.release();
}

TEST_F(ComponentsTest, AGameListScrollsTapsPullsOutAndConfirms) {
    ItemListView::Icons icons;
    for (int number = 1; number <= 8; ++number) {
        icons.push_back(make<ListIconView>());
        icons.back()->setIsClickFlag(ListIconView::Mark::Underline);
        icons.back()->addFile("q_2/ui/q_xiezi" + std::to_string(number) + ".png", 1);
    }
    auto& list = screen->add<GameListView>();
    list.addIconView(icons, LIST_DIRECTION::Vertical);
    list.setIsDroped(true);
    list.setListVisible(true);
    list.playEndSlideStart();
    wait(0.5);
    tap(*icons[1]);
    wait(0.5);
    shot("list");
    // A drag along the vertical list scrolls it and picks nothing: the mark stays on icons[1],
    // which was tapped before.
    drag(*icons[2]).by({0, 80}).release();
    EXPECT_NE(icons[1]->child("list_yes"), nullptr);
    wait(2);
    tap("bottom");
    wait(0.5);
    tap(*icons[7]);
    EXPECT_NE(icons[7]->child("list_yes"), nullptr);
    EXPECT_EQ(icons[1]->child("list_yes"), nullptr);

    // Sixty units sideways do not yet pull an icon out, and one more does, so the limit itself
    // still belongs to the list.
    Drag finger = drag(*icons[6]).by({-60, 0});
    EXPECT_EQ(list.getDropNode(), nullptr);
    finger.by({-1, 0});
    EXPECT_EQ(list.getDropNode(), icons[6].get());
    finger.release();
    tap("btn_ok");
    wait(0.6);
    EXPECT_THAT(screen->events, ElementsAre("game_listview_btn_ok"));
    EXPECT_FALSE(list.isVisible());
}

TEST_F(ComponentsTest, AMonologueGoesOnOnlyAfterEachWholeLine) {
    screen->add<StepEndView>().showDialog(1);
    const Ref<DuBaiView> view = screen->add<DuBaiView>();
    view->onRun("1_", 1, 2);
    wait(0.7);
    // A tap on a half-typed line must not move on. The label's opacity reaches 255 only when its
    // line is whole, and the loop waits for that before it taps.
    tap("dubai_text");
    for (int line = 0; line < 2; ++line) {
        waitFor([&] { return node("dubai_text").opacity() == 255; });
        shot("monologue");
        tap("dubai_text");
    }
    wait(0.5);
    EXPECT_THAT(screen->events, ElementsAre("game_duihua_over", "game_duihua_over", "game_dubai"));
    EXPECT_FALSE(view);
}

TEST_F(ComponentsTest, AMiniGameRunsFromClapperboardToResult) {
    const size_t before = screen->children().size();
    // The events are not cleared in this test, so a name can be waited for only once; a second
    // wait for it would return at once.
    const auto secondsUntil = [&](const char* event) {
        const double start = engine().time();
        waitFor([&] { return std::ranges::count(screen->events, event) > 0; });
        return engine().time() - start;
    };
    screen->add<GameStartView>();
    wait(1);
    shot("start");
    tap("start");
    tap("start");
    wait(0.56);
    shot("clap");
    secondsUntil("game_start");

    screen->add<GameActionView>();
    wait(0.8);
    shot("countdown");
    EXPECT_NEAR(secondsUntil("game_action_over"), 3, 0.02);

    screen->add<GameTimeView>().setTotalTime(10);
    wait(1);
    drag("biao").to({300, 300}).release();
    EXPECT_THAT(centreOf(node("biao")), isAt(300, 300));
    secondsUntil("game_time_timeout");
    EXPECT_NEAR(node("zhen").rotation(), 360, 0.01);

    screen->add<GameDefaultView>();
    wait(1.5);
    shot("lost");
    tap("close");
    EXPECT_NEAR(secondsUntil("game_default"), 0.85, 0.04);
    screen->add<GameWinView>();
    wait(1.5);
    shot("won");
    tap("close");
    EXPECT_THAT(screen->events, ElementsAre("game_start", "game_action_over", "game_time_timeout",
                                            "game_default", "game_win"));
    wait(1);
    EXPECT_EQ(screen->children().size(), before);
}

TEST_F(ComponentsTest, ProgressBarsCountUpAndDownAndSurviveATotalOfZero) {
    const auto percentOf = [](const BaseView& view) {
        return view.getUINode()->part<LoadingBar>("jdt/loading").percent();
    };
    auto& up = screen->add<GameLoadingBarView>();
    auto& down = screen->add<GameLoadingBarTCView>(GameLoadingBarView::CountMode::Down, 4);
    // The total is still zero here, so there is nothing to divide by and the bar has to show 0.
    // The step is not lost: with a total of four, 4 - 1 = 3 remain, which gives the 75 below.
    down.addCount(-1);
    EXPECT_EQ(percentOf(down), 0);
    down.setTotalCount(4);
    down.setZhuangShiTextureWithTag(3);
    up.setTotalCount(5);
    up.setZhuangShiTextureWithTag(2);
    up.addCount(3);
    EXPECT_EQ(percentOf(up), 60);
    EXPECT_EQ(percentOf(down), 75);
    screen->add<GameTimeView>().setTotalTime(10);
    wait(2);
    shot("bars");
    // 3 + 4 passes the total of 5 and one more follows, yet loading_full is expected once. The
    // other bar falls from 3 to 0 and sends loading_null.
    up.addCount(4);
    up.addCount(1);
    down.addCount(-3);
    wait(0.3);
    EXPECT_THAT(screen->events, ElementsAre("loading_full", "loading_null"));
    EXPECT_EQ(findNode("jdt"), nullptr);
}

}  // namespace
