/*
 * Plays the show level with taps, drags and waits, then checks what its nodes show and where they
 * stand. Most tests enter through goOnStage, which builds the scene and lets it settle, and then
 * read the nodes back by name. The outfit choices live in the shared DataManager and are set
 * before the scene starts. References to nodes are taken after the stage is built and used only
 * until it is built again. Many checks depend on timing, so the waits are part of what is tested.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/particles/particle_system.h"
#include "game/app/layers.h"
#include "game/core/data_manager.h"
#include "game/levels/show/zhan_shi_tool_view.h"
#include "support/play_show.h"

namespace {

using testing::ElementsAre;

void goOnStage(Player& player) {
    player.startAt(CURRENTSCENE::Show);
    settleOnStage(player);
}

// Asks MainLayer afresh on each call, so that a test which starts the scene again gets the new
// view and not the old one.
BaseView& stage() { return *MainLayer::getInstance().getUINode(); }

/// The picture that a part of a figure shows; empty when it is hidden.
std::string worn(std::string_view path) {
    const auto& part = stage().getUINode()->part<Sprite>(path);
    return part.isShown() ? part.picture() : "";
}

// Collects the tags of the visible children of "gs", leaving out the one named "deng". With the
// lights off the list is empty; in mode 2 it must be exactly {2}, so a mode left burning beside
// the new one is noticed too.
std::vector<int> litModes(Player& player) {
    std::vector<int> modes;
    for (const Node* lights : player.node("gs").children()) {
        if (lights->name() != "deng" && lights->isVisible()) modes.push_back(lights->tag());
    }
    return modes;
}

// Allows less than one unit of overhang on each side: a left edge at -0.5 passes, one at -1 does
// not.
bool isWhollyInWindow(const Node& node) {
    const Rect box = node.worldBox();
    return box.left() > -1 && box.bottom() > -1 && box.right() < windowSize().width + 1 &&
           box.top() < windowSize().height + 1;
}

TEST(Stage, CanBePlayedOnEveryWindow) {
    for (const Device& device : {kPhone, kTablet, kTallPhone}) {
        Player player({.device = device});
        player.startAt(CURRENTSCENE::Show);
        playShow(player);
        for (const char* name : {"ren", "nan", "zhaoxiang", "dengguang", "common"})
            EXPECT_TRUE(isWhollyInWindow(player.node(name))) << name << " at width " << device.width;
        // Being in the window is not enough for this node: its lower edge must also clear the
        // height that the device gives to the banner.
        EXPECT_GE(player.node("zhaoxiang").worldBox().bottom(), device.banner);
    }
}

TEST(Stage, DressesTheCoupleInEveryStyle) {
    Player player;
    DataManager& data = DataManager::getInstance();
    for (int round = 0; round < 10; ++round) {
        // Each list starts somewhere else, so that the outfits are mixed.
        int offset = 0;
        // The offset goes up with each call and restarts at 0 every round. In round 4 the third
        // list, with 8 entries, gives (4 + 6) % 8 + 1 = 3. No list is longer than 10, so ten
        // rounds reach every entry of each.
        const auto pick = [&](int count) { return (round + 3 * offset++) % count + 1; };
        const std::pair<DataManager::Setter, int> lists[] = {
            {&DataManager::setSelectRenKELUGAME, 3},      {&DataManager::setGK2ShangYiKELUGAME, 8},
            {&DataManager::setGK2XiaYiKELUGAME, 8},       {&DataManager::setGK2XiuZiKELUGAME, 8},
            {&DataManager::setGK2YanSeShangKELUGAME, 10}, {&DataManager::setGK2YanSeXiaKELUGAME, 10},
            {&DataManager::setGK2HuaWenKELUGAME, 10},     {&DataManager::setGK2XiongHuaKELUGAME, 10},
            {&DataManager::setGK2ZhuangShiKELUGAME, 10},  {&DataManager::setGK2XieKELUGAME, 8},
            {&DataManager::setGK3YangShiKELUGAME, 5},     {&DataManager::setGK3YanSeKELUGAME, 6},
            {&DataManager::setGK3HuaWenKELUGAME, 6},      {&DataManager::setGK3LiangPianKELUGAME, 6},
            {&DataManager::setGK3XiongHuaKELUGAME, 6},    {&DataManager::setGK3KuZiKELUGAME, 8},
            {&DataManager::setGK3XieKELUGAME, 8},         {&DataManager::setGK5TouFaKELUGAME, 10},
            {&DataManager::setGK5TouShiKELUGAME, 8},      {&DataManager::setGK5ErHuanKELUGAME, 8},
            {&DataManager::setGK5XiangLianKELUGAME, 8},
        };
        for (const auto& [choose, count] : lists) (data.*choose)(pick(count));
        // Rounds 0 to 5 wear clips 1 to 6, and rounds 6 to 9 wear none, so both cases of the
        // headwear rule below come up.
        const int clip = round < 6 ? round + 1 : 0;
        data.setGK4TouShiKELUGAME(clip);
        // The scene is started anew after the choices are made, and the checks below read the
        // figures of that new stage.
        goOnStage(player);
        player.shot("outfit");

        EXPECT_EQ(worn("ren/st"), fmt::format("q_2/renwu/q_st_{}.png", data.getSelectRenKELUGAME()));
        // His face goes by the number chosen for her; there is no separate choice for him in the
        // lists.
        EXPECT_EQ(worn("nan/face"), fmt::format("q_3/q_ren/q_tou_{}.png", data.getSelectRenKELUGAME()));
        EXPECT_EQ(worn("ren/toufa"), fmt::format("q_5/zr/q_tf_{}.png", data.getGK5TouFaKELUGAME()));
        // A hair clip from the salon keeps the vanity's headwear off.
        EXPECT_EQ(worn("ren/toushi2"), clip ? fmt::format("q_4/ui/q_ts_{}.png", clip) : "");
        // With a clip the vanity's part is not hidden but shows picture 0; worn would answer an
        // empty text for a hidden part.
        EXPECT_EQ(worn("ren/toushi"),
                  fmt::format("q_5/zr/q_ts_{}.png", clip ? 0 : data.getGK5TouShiKELUGAME()));
    }
}

TEST(Stage, TheSwitchGoesRoundFourLightModes) {
    Player player;
    goOnStage(player);
    EXPECT_THAT(litModes(player), ElementsAre());
    // The fifth tap leads from mode 4 back to mode 1, whose beams must start from 25 again. The
    // second number is the angle from which the expected swing is worked out.
    for (const auto& [mode, start] : {std::pair{1, 25}, {2, 30}, {3, 0}, {4, 0}, {1, 25}}) {
        player.tap("dengguang");
        ASSERT_THAT(litModes(player), ElementsAre(mode));
        // Mode 4 is recognised by "zhong" going out and coming back, each within half a second. It
        // has no angle to check here.
        if (mode == 4) {
            player.waitFor(isGone("zhong"), 0.5);
            player.waitFor([] { return canBeSeen(findNode("zhong")); }, 0.5);
            continue;
        }
        player.wait(0.7);
        // The left beam has turned by -20 from its start after 0.7 seconds, and the right one
        // mirrors it. In mode 1 that makes 25 - 20 = 5 and -5; in mode 3 it makes -20 and 20.
        EXPECT_NEAR(player.node("zuo").rotation(), start - 20, 1.5);
        EXPECT_NEAR(player.node("you").rotation(), 20 - start, 1.5);
    }
}

TEST(Stage, ATapMirrorsAFigureAndADragMovesItWithinTheWindow) {
    Player player;
    goOnStage(player);
    const Node& heroine = player.node("ren");
    // A move of 10 on both axes still counts as a tap, although it is about 14 long on the
    // diagonal. The move of 11 on one axis further down is a drag.
    player.drag(heroine).by({10, -10}).release();
    EXPECT_LT(heroine.scale().x, 0);
    player.tap(heroine);
    EXPECT_GT(heroine.scale().x, 0);

    const Vec2 before = heroine.position();
    player.drag(heroine).by({11, 0}).release();
    // A drag must not mirror her as well, so she still faces the way the last tap left her.
    EXPECT_GT(heroine.scale().x, 0);
    EXPECT_NEAR(heroine.position().x, before.x + 11, 0.01);

    for (const Vec2 corner : {Vec2{679, 1100}, Vec2{1, 1100}}) {
        player.drag(heroine).to(corner).release();
        EXPECT_TRUE(isWhollyInWindow(heroine));
    }
    // She is held close to the top of her box and pulled to the bottom of the window. Without a
    // limit her head would follow the finger down to 1; her upper edge has to stay above 150.
    player.drag(heroine.toWorld(heroine.size().at({0.8f, 0.95f}))).to({100, 1}).release();
    EXPECT_GT(heroine.worldBox().top(), 150);
}

TEST(Camera, ZoomsInOnTheCoupleAndPutsEverythingBack) {
    Player player;
    goOnStage(player);
    const Node& scenery = *stage().getUIBgNode();
    const Node& heroine = player.node("ren");
    const Node& partner = player.node("nan");
    // Measured before the camera opens, as the values to compare with later. The zoom changes both
    // the box and the gap.
    const Rect heroineBox = heroine.worldBox();
    const float gap = partner.position().x - heroine.position().x;

    openCamera(player);
    for (const char* hidden : {"dengguang", "rateus_node", "hud_next"})
        EXPECT_FALSE(canBeSeen(findNode(hidden))) << hidden;
    zoomTo(player, 1);
    EXPECT_FLOAT_EQ(scenery.scale().x, 2);
    // At full zoom the interface node comes down to 605 - 423.5 = 181.5, while the scenery doubles
    // in size.
    EXPECT_FLOAT_EQ(stage().getUINode()->position().y, 605 - 0.35f * 1210);
    // The couple also moves closer together, by 0.07 * 680 = 47.6, so that both faces fit into the
    // enlarged picture.
    EXPECT_NEAR(partner.position().x - heroine.position().x, gap - 0.07 * 680, 0.01);
    EXPECT_TRUE(isWhollyInWindow(player.node("ren/face")) && isWhollyInWindow(player.node("nan/face")));

    // He is moved under the camera, and stays where he was put.
    player.drag("nan/face").by({-60, 0}).release();
    const Vec2 put = partner.position();
    // Taken at full zoom, after his drag. The second visit to the camera is compared with this
    // place.
    const Vec2 heroinePut = heroine.position();
    player.tap("cancel");
    // A second tap straight after the first must not disturb the closing.
    player.tap("cancel");
    player.waitFor(isShown("hud_next"), 0.2);
    EXPECT_EQ(findNode("zhaoxiang_view"), nullptr);
    // Only the zoom is undone: the scenery is back at scale 1 and her upper edge at its old
    // height, but his new place is kept.
    EXPECT_EQ(partner.position(), put);
    EXPECT_FLOAT_EQ(scenery.scale().x, 1);
    EXPECT_FLOAT_EQ(heroine.worldBox().top(), heroineBox.top());

    openCamera(player);
    // This time the zoom is left half way. She must end where the first visit put her, and not be
    // shifted once more.
    zoomTo(player, 0.5f);
    player.tap("cancel");
    player.waitFor(isShown("dengguang"), 0.2);
    EXPECT_EQ(heroine.position(), heroinePut);
}

TEST(StagePicker, ChangesTheSetAndKeepsTheSparklesInTheWindow) {
    Player player;
    goOnStage(player);
    auto& picker = stage().add<PIMSOGAMEZhanShiToolView>();
    picker.showUI();
    const auto card = [&](int tag) -> Node& { return *picker.getUINode()->part("bg").childByTag(tag); };
    player.wait(2.1);
    player.tap(card(7));  // Still rising.
    player.wait(0.5);
    // A chosen card stands 20 higher than the others. Equal heights therefore mean that the early
    // tap on card 7 was ignored.
    EXPECT_NEAR(card(7).position().y, card(1).position().y, 0.01);

    player.tap(card(6));
    player.tap(card(1));  // Too soon after the last.
    player.wait(1);
    EXPECT_EQ(player.node<ParticleSystem>("par1").file(), "huanzhuang/particle_hz2.plist");
    // Card 6 is up and card 1 is not, so the second of the two quick taps had no effect.
    EXPECT_NEAR(card(6).position().y, card(1).position().y + 20, 0.01);

    for (const int set : {1, 2, 3, 4}) {
        player.tap(card(set));
        // Leaves the new set time to arrive. The child of the background with the card's tag must
        // then be centred in the window to within 0.1.
        player.wait(2.3);
        player.shot("set");
        EXPECT_NEAR((centreOf(*stage().getUIBgNode()->childByTag(set)) - windowSize().centre()).length(), 0,
                    0.1);
        EXPECT_TRUE(isWhollyInWindow(player.node("par1")) && isWhollyInWindow(player.node("par2")));
    }
    // Card 4 was chosen last, so cards 1 and 6 are both down again.
    EXPECT_NEAR(card(6).position().y, card(1).position().y, 0.01);
}

}  // namespace
