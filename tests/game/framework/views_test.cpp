/*
 * Checks the shared view helpers: hit tests, pop-ups, finger guides, hint hands and the paged tool
 * bar. The bar tests use a small subclass whose hooks turn taps and page turns into messages in
 * screen->events and hand drags on to the base class. Several tests stop a gesture halfway,
 * because a lifted finger, a removed view or a switched screen must leave no drag picture behind
 * and must bring the HUD back.
 */
#include "game/core/game_helper.h"
#include "game/framework/head_manager.h"
#include "game/framework/hua_dong.h"
#include "game/framework/move_tool_view.h"
#include "support/blank_screen.h"

namespace {

using ViewsTest = BlankScreenTest;

TEST_F(ViewsTest, HitTestsSkipWhatCannotBeSeen) {
    Node& holder = screen->add();
    Node& box = addBox(holder, "box", {100, 100});
    EXPECT_TRUE(BaseView::getIsClickNode(&box, {150, 150}));
    // The box is 100 wide and centred on x = 100. A circle of diameter 100 therefore ends at 150:
    // 149.9 is inside, and the rim itself is not, although the plain box test above accepts its
    // own edge.
    EXPECT_TRUE(BaseView::getIsClickNodeCircle(&box, {149.9f, 100}, 100));
    EXPECT_FALSE(BaseView::getIsClickNodeCircle(&box, {150, 100}, 100));
    EXPECT_TRUE(BaseView::getIsClickNodeRect(&box, {160, 100}, 30));
    box.setOpacity(0);
    EXPECT_FALSE(BaseView::getIsClickNode(&box, {100, 100}));
    box.setOpacity(255);
    // The box is opaque again, but a hidden parent is enough to make it untouchable.
    holder.setVisible(false);
    EXPECT_FALSE(BaseView::getIsClickNode(&box, {100, 100}));

    auto& button = screen->add<Sprite>("mainbtn_next.png");
    // The picture's own pixels decide here: its middle is hit, while a point 2 units in from the
    // corner misses although it lies within the bounding box.
    EXPECT_TRUE(BaseView::getIsClickColor(&button, button.picture(), {0, 0}));
    EXPECT_FALSE(
        BaseView::getIsClickColor(&button, button.picture(), button.boundingBox().origin + Vec2{2, 2}));
}

TEST_F(ViewsTest, APopUpComesBackToItsScaleAndIsDoneBeforeItIsRemoved) {
    for (const auto& [type, seconds] :
         {std::pair{ADD_UI_TYPE::Pop, 0.5}, {ADD_UI_TYPE::OneByOne, 1.1}, {ADD_UI_TYPE::Spin, 0.5}}) {
        const auto popup = make<BaseView>();
        Node& content = popup->add();
        content.setScale(0.8f);
        popup->setUINode(&content);
        for (int count = 0; count < 4; ++count) addBox(content, "piece");
        screen->addSUINode(popup, type);
        EXPECT_FALSE(canBeSeen(content.child("piece")));
        wait(1.2);
        // A piece is 100 wide and its parent is scaled to 0.8, so it must end at 80. Returning to
        // a scale of 1 would give 100.
        for (const Node* piece : content.children()) EXPECT_NEAR(piece->worldBox().size.width, 80, 0.01);

        // Filled in by the callback. It stays null until the callback runs and then tells whether
        // the pop-up was still on the screen at that moment.
        const Node* parentWhenDone = nullptr;
        BaseView::removeSUINode(*popup, type, [&] { parentWhenDone = popup->parent(); });
        // Stops just short of the expected end, so that the single step after it has to bring both
        // the callback and, after that, the removal.
        wait(seconds - 0.02);
        EXPECT_EQ(parentWhenDone, nullptr);
        step();
        EXPECT_EQ(parentWhenDone, screen);
        EXPECT_EQ(popup->parent(), nullptr);
    }
}

TEST_F(ViewsTest, AGuideStartsOverAfterAnEarlyLiftAndReportsOnce) {
    const Ref<> guide =
        GameHelper::createJianTouWithTag(HuaDong::Line, *screen, addBox(*screen, "target", {340, 600}));
    wait(0.5);
    swipe({340, 440}, {340, 520});
    EXPECT_THAT(screen->events, ElementsAre("game_huadong_ing", "game_huadong_ing"));
    screen->events.clear();
    // Begins where the lifted stroke left off and not at the start of the guide. Nothing may be
    // reported, because the earlier progress was dropped.
    swipe({340, 590}, {340, 760});
    EXPECT_THAT(screen->events, IsEmpty());
    traceGuide();
    tap(Vec2{340, 600});
    EXPECT_EQ(std::ranges::count(screen->events, "game_huadong_over"), 1);
    wait(0.5);
    EXPECT_FALSE(guide);
}

TEST_F(ViewsTest, ANewHintHandReplacesTheOld) {
    const Node& box = addBox(*screen, "box", {100, 100});
    HeadManager::addGuideHead(box, HEADPOSITION::Top);
    HeadManager::addMoveHead(box, Vec2{300, 100});
    // Late enough for the moving hand to be within 1 unit of its goal.
    wait(2.9);
    EXPECT_THAT(node("move_head").position(), isAt(300, 100, 1));
    HeadManager::addClickHead(box, HEADPOSITION::Right);
    ASSERT_EQ(EffectLayer::getInstance().children().size(), 1);
    // Half the box's width to the right of its centre: 100 + 50 = 150.
    EXPECT_THAT(node("click_head").position(), isAt(150, 100));
}

/// Three pages with a brush and its shadow on each, and two boxes on the first.
struct ToolBarTest : BlankScreenTest {
    struct Bar : MoveToolView {
        void onToolClick(const Touch&) override { tellParent("tapped " + getClickNode()->name()); }
        // The drop node is set before onDropBegin is called, and true is returned to go on with
        // the drag.
        bool onToolDropBegan(const Touch& touch) override {
            setDropNode(getClickNode());
            onDropBegin(touch, {.streak = true});
            return true;
        }
        void onToolDropMoved(const Touch& touch) override { onDropMove(touch); }
        void onToolDropEnded(const Touch& touch) override { onDropEnd(touch); }
        void decodePage() override { tellParent("page " + std::to_string(getCurrentPage())); }
    };

    ToolBarTest() {
        Node& ui = bar->add();
        bar->setUINode(&ui);
        addBox(ui, "bg", {340, 150}).setSize({680, 300});
        addBox(ui, "right", {620, 400});
        addBox(ui, "up", {340, 400});
        addBox(ui, "btn_ok", {60, 400});
        Node& row = ui.add();
        row.setName("tool");
        for (int page = 1; page <= 3; ++page) {
            Node& group = row.add();
            group.setName("tool" + std::to_string(page));
            // The pages stand side by side, one screen width of 680 apart: at x = 0, 680 and 1360.
            group.setX(static_cast<float>(page - 1) * 680);
            addBox(group, "brush", {340, 100}, 1);
            addBox(group, "yingzi", {340, 100}, 1);
        }
        for (const char* name : {"a_kai", "a_guan", "b_kai", "b_guan"})
            addBox(row.part("tool1"), name, {60, 60});
        bar->setMaxPage(3);
        screen->addChild(bar);
    }

    // The fixture shares ownership, so the bar outlives removeFromParent and can be added to the
    // screen again.
    std::shared_ptr<Bar> bar = make<Bar>();
};

TEST_F(ToolBarTest, TellsTapsFromSwipesAndTurnsPagesWithinItsEnds) {
    // A move of 50.9 still counts as a tap on the brush. The next one, of 51, is a swipe to the
    // right, which does nothing on the first page.
    swipe({340, 100}, {390.9f, 100});
    wait(0.3);
    swipe({340, 100}, {391, 100});
    wait(0.3);
    swipe({200, 250}, {400, 250});
    swipe({400, 250}, {200, 250});
    tap("right");
    wait(0.3);
    swipe({400, 250}, {200, 250});
    wait(0.3);
    // Two swipes to the left and a tap on the button give just two page messages, as there is no
    // page after the third.
    EXPECT_THAT(screen->events, ElementsAre("tapped brush", "page 2", "page 3"));
    // Built at 1360 + 340 = 1700, so two turns have brought it 1360 to the left.
    EXPECT_THAT(centreOf(node("tool3/brush")), isAt(340, 100));
    EXPECT_FALSE(node("right").isVisible());
}

TEST_F(ToolBarTest, FoldsAndConfirmsOnce) {
    tap("up");
    wait(1);
    // Folding lowers the tools by 300, the height of the background: 100 - 300 = -200.
    EXPECT_THAT(centreOf(node("tool1/brush")), isAt(340, -200));
    tap("btn_ok");
    tap(Vec2{60, 400});
    wait(0.5);
    EXPECT_THAT(screen->events, ElementsAre("tapped up", "tool_ok"));
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ToolBarTest, OpeningOneBoxShutsTheOther) {
    bar->onDecodeHeZiState(&node("a_guan"));
    bar->onDecodeHeZiState(&node("b_guan"));
    for (const char* name : {"a_guan", "b_kai"}) EXPECT_TRUE(node(name).isVisible()) << name;
    for (const char* name : {"a_kai", "b_guan"}) EXPECT_FALSE(node(name).isVisible()) << name;
}

TEST_F(ToolBarTest, ADragHidesToolAndHudAndKeepsOtherFingersOut) {
    const Vec2 arrow = centreOf(node("hud_next"));
    Drag finger = drag("tool1/brush").to({340, 700});
    EXPECT_EQ(node("drop_view").position(), (Vec2{340, 700}));
    EXPECT_FALSE(node("tool1/yingzi").isVisible());
    // Past 680, the right edge of the screen.
    EXPECT_GT(node("hud_next").worldBox().left(), 680);
    // A second finger on the confirm button while the first one drags; it must not send tool_ok.
    press({60, 400}, 1);
    release(1);
    finger.release();
    EXPECT_THAT(screen->events, IsEmpty());
    EXPECT_TRUE(node("tool1/brush").isVisible() && node("tool1/yingzi").isVisible());
    EXPECT_EQ(bar->getDropNode(), nullptr);
    EXPECT_THAT(centreOf(node("hud_next")), isAt(arrow.x, arrow.y));
}

TEST_F(ToolBarTest, ADragEndsWhenItsViewIsRemovedOrTheScreenSwitched) {
    const Vec2 arrow = centreOf(node("hud_next"));
    drag("tool1/brush").to({340, 700});
    // The view goes while the finger is down. The drag picture lives in the effect layer and not
    // under the bar, so it has to be cleared separately.
    bar->removeFromParent();
    step();
    EXPECT_THAT(EffectLayer::getInstance().children(), IsEmpty());
    release();

    screen->addChild(bar);
    Drag finger = drag("tool1/brush").to({340, 700});
    // The drag ends at once, without a step. The finger's later moves and its release must not
    // start it again.
    ScreenManager::getInstance().changeScene(CURRENTSCENE::None, true);
    EXPECT_EQ(bar->getDropNode(), nullptr);
    finger.to({100, 100}).release();
    EXPECT_THAT(centreOf(node("hud_next")), isAt(arrow.x, arrow.y));
}

}  // namespace
