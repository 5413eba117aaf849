/*
 * Plays the make-up level through a simulated player and checks the result in the node tree, the
 * stored data and the painted pixels. A tool's canvas is fetched from DrawManager under the name
 * of its layer's picture, and loading that same name as a file gives the unpainted state to
 * compare with. A test starts the scene, picks an item from a tool's list and, if the tool has a
 * brush, strokes the face with it. DrawManager and data() outlive the scene, so several tests
 * enter it twice or leave it to see what stays behind.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <ranges>

#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "game/core/game_helper.h"
#include "game/levels/gk5/hua_zhuang_view.h"
#include "game/paint/draw_manager.h"
#include "support/play_level4.h"
#include "support/play_level5.h"

namespace {

using Part = KELUGK5HuaZhuang_DONE;

// Climbs two parents from "ren", so it depends on that depth in the scene tree. The cast is to a
// reference: a grandparent of another type throws std::bad_cast instead of giving null.
KELUGK5HuaZhuangView& levelOf(Player& player) {
    return dynamic_cast<KELUGK5HuaZhuangView&>(*player.node("ren").parent()->parent());
}

bool isListOkShown(Player& player) {
    return levelOf(player).listView().getUINode()->part("btn_ok").isVisible();
}

// The tool must have a brush, since the pointer is followed unchecked. Tools that share a layer
// give the same image, so "jiemao" also shows what "jiemao3" has painted. The result is a
// reference; a test that needs the state before a stroke has to copy it.
const Image& canvasOf(std::string_view tool) {
    return DrawManager::getInstance().getInitImageIcon(findMakeUpTool(tool)->brush->layer->canvas);
}

bool isUnpainted(std::string_view tool) {
    return canvasOf(tool) == Image::load(findMakeUpTool(tool)->brush->layer->canvas);
}

/// One node and what is below it, as it stands in the window.
Image pictureOf(Node& node) {
    // The texture is as large as the window, so two pictures of a node match only if it also
    // stands in the same place.
    const auto picture = make<RenderTexture>(windowSize());
    picture->capture({&node});
    return picture->toImage();
}

// One full play. The heroine number goes into the expected file names, and empty choices stand for
// the defaults of MakeUpChoices.
struct Look {
    int heroine;
    Device device;
    MakeUpChoices choices;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Look.
void PrintTo(const Look& look, std::ostream* out) {
    *out << "heroine " << look.heroine << " on " << nameOf(look.device);
}

class MakeUpPlay : public testing::TestWithParam<Look> {};

TEST_P(MakeUpPlay, AllElevenPartsAreDoneByTouches) {
    const auto& [heroine, device, choices] = GetParam();
    Player player({.device = device});
    data().setSelectRenKELUGAME(heroine);
    player.startAt(CURRENTSCENE::MakeUp);
    playLevel5(player, choices);

    // Worn parts are separate sprites and are told by their file names. Heroine 3, for example,
    // must show q_5/zr/q_st_3.png on "ren/st".
    const std::pair<const char*, std::string> worn[] = {
        {"ren/st", fmt::format("st_{}", heroine)},
        {"ren/face", fmt::format("lian_{}", heroine)},
        {"face/tongkong", fmt::format("tk_{}", choices.pupils)},
        {"ren/toufa", fmt::format("tf_{}", choices.hair)},
        {"ren/toushi", fmt::format("ts_{}", choices.headwear)},
        {"ren/erhuan", fmt::format("eh_{}", choices.earrings)},
        {"ren/xianglian", fmt::format("xl_{}", choices.necklace)},
    };
    for (const auto& [path, picture] : worn)
        EXPECT_EQ(player.node<Sprite>(path).picture(), "q_5/zr/q_" + picture + ".png");
    // Painted parts are compared by pixels, because strokes change the canvas and not a file name.
    // Lashes and brows also carry their set: set 2 with item 4 is expected as q_2jm_4.png.
    const std::pair<const char*, std::string> painted[] = {
        {"yanxian", fmt::format("yx_{}", choices.eyeliner)},
        {"yanying", fmt::format("yy_{}", choices.eyeShadow)},
        {"jiemao", fmt::format("{}jm_{}", choices.lashSet, choices.lashes)},
        {"meimao", fmt::format("{}mm_{}", choices.browSet, choices.brows)},
        {"kouhong", fmt::format("kh_{}", choices.lipstick)},
        {"saihong", fmt::format("sh_{}", choices.blush)},
    };
    for (const auto& [tool, picture] : painted)
        EXPECT_TRUE(canvasOf(tool) == Image::load("q_5/zr/q_" + picture + ".png")) << tool;
    // "toushi2" holds the clip from the salon. Headwear chosen here replaces it, so the clip is
    // hidden and its stored number falls back to 0.
    EXPECT_FALSE(player.node("toushi2").isVisible());
    EXPECT_EQ(data().getGK4TouShiKELUGAME(), 0);
    EXPECT_FALSE(levelOf(player).toolView().isVisible());
    EXPECT_FALSE(levelOf(player).listView().isVisible());
    EXPECT_EQ(player.sound.count("zhizuowancheng.mp3"), 1);
}

// The test name is the heroine number alone, and GoogleTest rejects duplicate names. A second Look
// for the same heroine would need a longer name.
INSTANTIATE_TEST_SUITE_P(Heroines, MakeUpPlay,
                         testing::Values(Look{1, kPhone, {}},
                                         Look{2, kTallPhone, {12, 7, 3, 2, 6, 2, 4, 4, 2, 7, 7, 10, 8}},
                                         Look{3, kTablet, {4, 5, 10, 3, 4, 3, 2, 11, 12, 8, 8, 5, 4}}),
                         [](const auto& test) { return std::to_string(test.param.heroine); });

TEST(MakeUp, EveryBrushPaintsUnderItsDrawnTip) {
    for (const Device& device : {kPhone, kTallPhone}) {
        Player player({.device = device});
        player.startAt(CURRENTSCENE::MakeUp);
        for (const MakeUpTool& tool : makeUpTools()) {
            // A tool without a brush has no canvas to paint on, and canvasOf would follow its null
            // brush.
            if (!tool.brush) continue;
            SCOPED_TRACE(tool.name);
            chooseMakeUp(player, tool.name, 2);
            // The most strongly changed pixel of the layer is the spot to aim for.
            const Image before = canvasOf(tool.name);
            // The pattern is known only at run time, so fmt needs runtime() to accept it. The 2
            // must match the item chosen above.
            const Image target = Image::load(fmt::format(fmt::runtime(tool.brush->picture), 2));
            const auto changeAt = [&](int index) {
                // A pixel that is already right scores 0, however opaque it is. Otherwise the aim
                // could fall where a stroke changes nothing.
                return before.pixels()[index] == target.pixels()[index] ? 0 : target.pixels()[index].a;
            };
            // The scores are a projection, so max returns the pixel's index and not its score.
            // Among equals it takes the first.
            const int index =
                std::ranges::max(std::views::iota(0, target.width() * target.height()), {}, changeAt);
            const int x = index % target.width();
            // Pixels are stored from the top row down while nodes count y upwards. In a picture
            // 200 wide and 100 high, index 450 is x 50 in row 2, hence y 97.
            const int y = target.height() - 1 - index / target.width();
            const Vec2 spot = player.node(tool.brush->layer->path).toWorld({float(x), float(y)});

            // The finger stays down until the end of the pass, because the carried copy
            // "drop_view" is examined before the release.
            Player::Drag finger = pickUpBrush(player, tool.name);
            finger.tipTo(spot, tool.brush->point);
            player.shot(tool.name);
            EXPECT_EQ(canvasOf(tool.name).at(x, y), target.at(x, y));
            // The spot is on the tool's head: on its ink, and in the fifth of it that is farthest from the
            // hand.
            const auto& copy = player.node<Sprite>("drop_view");
            const Image drawn = Image::load(copy.picture());
            const Vec2 onTool = copy.fromWorld(spot);
            // An ASSERT, because at() below is given these same coordinates and needs them inside
            // the picture.
            ASSERT_TRUE(drawn.contains(int(onTool.x), int(onTool.y)));
            const auto* tip = copy.child<Sprite>("tou");
            const Pixel ofTip = tip ? Image::load(tip->picture()).at(int(onTool.x), int(onTool.y)) : Pixel{};
            EXPECT_GT(std::max(ofTip.a, drawn.at(int(onTool.x), int(onTool.y)).a), 200);
            EXPECT_GT(onTool.y, 0.78f * copy.size().height);
            finger.release();
        }
    }
}

TEST(MakeUp, APartIsDoneByBrushingTheFaceNotByChoosing) {
    Player player;
    player.startAt(CURRENTSCENE::MakeUp);
    KELUGK5HuaZhuangToolView& tools = levelOf(player).toolView();
    chooseMakeUp(player, "saihong", 5);
    EXPECT_EQ(player.node<Sprite>("tool5/saihong/tou").picture(), "q_5/daoju/q_yy_5.png");
    // This stroke moves away without brushing the face, so the part stays undone, silent and
    // unpainted even though a colour is chosen.
    pickUpBrush(player, "saihong").by({-100, 0}).release();
    EXPECT_FALSE(tools.isDone(Part::Blush));
    EXPECT_EQ(player.sound.count("shua.mp3"), 0);
    EXPECT_TRUE(isUnpainted("saihong"));

    // With no colour chosen the strokes leave no trace, but they count.
    paintAllOver(player, "yanxian");
    paintAllOver(player, "kouhong");
    EXPECT_TRUE(isUnpainted("yanxian") && tools.isDone(Part::Eyeliner));
    // No lipstick was chosen, yet the stored number is 1. A 1 alone therefore does not prove that
    // item 1 was picked.
    EXPECT_EQ(data().getGK5KouHongKELUGAME(), 1);
    chooseMakeUp(player, "jiemao", 1);
    paintAllOver(player, "jiemao");
    EXPECT_FALSE(isUnpainted("jiemao"));
    // Both lash tools paint on one layer. Nothing is chosen for "jiemao3", so its strokes take
    // away what "jiemao" had painted.
    paintAllOver(player, "jiemao3");
    EXPECT_TRUE(isUnpainted("jiemao"));

    // The last part may be a painted one.
    chooseMakeUp(player, "tongkong", 1);
    for (const char* tool : {"yanying", "meimao"}) paintAllOver(player, tool);
    // Three parts were done above, and with the pupils, two brushed and four worn ones this makes
    // ten of eleven. The button must wait for the blush.
    for (const char* tool : {"toufa", "toushi", "erhuan", "xianglian"}) chooseMakeUp(player, tool, 1);
    EXPECT_FALSE(isListOkShown(player));
    paintAllOver(player, "saihong");
    player.confirmList();
    player.waitForConfetti();
}

TEST(MakeUp, TheBandGoesAtATouchOnTheSceneAndComesBackAsItWas) {
    Player player;
    player.startAt(CURRENTSCENE::MakeUp);
    chooseMakeUp(player, "yanxian", 2);
    // Keeps hold of the item itself, so that the comparison below can tell a reopened list from a
    // rebuilt one with equal content.
    const Ref<> chosen = player.listItem(2);
    player.tap("ren/face");
    player.wait(0.6);
    EXPECT_FALSE(levelOf(player).listView().isVisible());
    player.tap(turnToTool(player, "yanxian"));
    EXPECT_EQ(&player.listItem(2), chosen.get());

    player.tap(turnToTool(player, "yanying"));
    // Each tool remembers its own choice: item 2 is ticked for "yanxian" but not for "yanying",
    // and the tick is there again on the way back.
    EXPECT_FALSE(player.listItem(2).child("list_yes"));
    player.tap(turnToTool(player, "yanxian"));
    EXPECT_TRUE(player.listItem(2).child("list_yes"));

    // Only brushes come out of the case.
    Player::Drag finger = pickUpBrush(player, "tongkong");
    EXPECT_FALSE(findNode("drop_view"));
    finger.release();
}

TEST(MakeUp, ATapPutsEverythingInTheCaseBackInItsOwnPlace) {
    Player player;
    player.startAt(CURRENTSCENE::MakeUp);
    const auto places = [&] {
        std::vector<Vec2> all;
        for (const Node* page : player.node("tool").children()) {
            for (const Node* thing : page->children()) all.push_back(thing->position());
        }
        return all;
    };
    const auto atFirst = places();
    chooseMakeUp(player, "kouhong", 1);
    player.wait(0.25);
    // Proves that things are on the move at this moment; without it the equality after the tap
    // would show nothing.
    EXPECT_FALSE(places() == atFirst);
    player.tap("up");
    // Compared exactly and with no wait, so the tap must restore the places at once and not by the
    // end of an animation.
    EXPECT_TRUE(places() == atFirst);
    player.wait(1.2);
    player.shot("folded");
}

TEST(MakeUp, SheKeepsTheSalonsHairAndClipUntilOthersAreChosen) {
    Player player;
    player.startAt(CURRENTSCENE::Hair);
    playLevel4(player, {.hairstyle = 2, .accessory = 3});
    player.next();
    // Zero leaves hair and headwear untouched, so what the salon stored has to survive the whole
    // level.
    playLevel5(player, {.hair = 0, .headwear = 0});
    EXPECT_TRUE(canBeSeen(findNode("ren/wancheng2")));
    EXPECT_FALSE(canBeSeen(findNode("ren/toufa")));
    EXPECT_EQ(player.node<Sprite>("toushi2").picture(), "q_4/ui/q_ts_3.png");
    player.next();
    player.shot("stage");

    player.startAt(CURRENTSCENE::MakeUp);
    chooseMakeUp(player, "toufa", 3);
    EXPECT_FALSE(canBeSeen(findNode("ren/wancheng2")));
    // Hair and clip are replaced separately. New hair hides the salon's hairstyle and sets its
    // stored type to 0, but the clip stays.
    EXPECT_TRUE(canBeSeen(findNode("ren/toufa")) && canBeSeen(findNode("toushi2")));
    EXPECT_EQ(data().getSelectTypeKELUGAME(), 0);
}

TEST(MakeUp, ItemZeroWipesALayer) {
    Player player;
    player.startAt(CURRENTSCENE::MakeUp);
    chooseMakeUp(player, "meimao3", 2);
    paintAllOver(player, "meimao3");
    ListIconView& icon = player.listItem(3);
    // Turns the third item of the open list into item zero, so that a plain tap on it asks for the
    // wipe.
    icon.setIconNum(0);
    player.tap(icon);
    EXPECT_TRUE(isUnpainted("meimao3"));
    // Item 2 was painted, but after the wipe the stored number is 1.
    EXPECT_EQ(data().getGK5MeiMaoKELUGAME3(), 1);
    EXPECT_EQ(player.node<Sprite>("face/meimao").texture()->file(), "q_5/zr/q_1mm_1.png");
}

TEST(MakeUp, LeavingRecordsTheFaceAndASecondVisitStartsUnpainted) {
    Player player;
    player.startAt(CURRENTSCENE::MakeUp);
    // Has to be taken before the first choice, as it is the measure for both the made-up face and
    // the second visit.
    const Image bare = pictureOf(player.node("ren/face"));
    for (const char* tool : {"tongkong", "yanxian", "yanying", "jiemao", "meimao", "kouhong", "saihong"}) {
        chooseMakeUp(player, tool, 2);
        // The pupils have no brush; choosing them is enough.
        if (findMakeUpTool(tool)->brush) paintAllOver(player, tool);
    }
    const Image madeUp = pictureOf(player.node("ren/face"));
    EXPECT_FALSE(madeUp == bare);
    player.next();
    EXPECT_TRUE(data().getSaveFaceKELUGAME()[0]->toImage() == madeUp);

    player.startAt(CURRENTSCENE::MakeUp);
    EXPECT_TRUE(pictureOf(player.node("ren/face")) == bare);
    for (const MakeUpTool& tool : makeUpTools()) {
        EXPECT_TRUE(!tool.brush || isUnpainted(tool.name)) << tool.name;
        EXPECT_FALSE(levelOf(player).toolView().isDone(tool.part)) << tool.name;
    }
}

TEST(MakeUp, LeavingAtAnyMomentLeavesTheStageWhole) {
    const std::function<void(Player&)> moments[] = {
        [](Player&) {},
        [](Player& player) { chooseMakeUp(player, "toufa", 1); },
        [](Player& player) {
            turnToTool(player, "tongkong");
            player.tap("btn_ok");
        },
        // The brush is still flying back.
        [](Player& player) {
            pickUpBrush(player, "kouhong").until("face/kouhong");
            player.release();
            player.wait(0.35);
        },
    };
    // One player goes through all the moments, so anything left over from one exit would show up
    // in the next round.
    Player player;
    for (const auto& moment : moments) {
        player.startAt(CURRENTSCENE::MakeUp);
        moment(player);
        player.next();
        EXPECT_FALSE(findNode("drop_view"));
        // The recorded face must already hang below the stage's own "ren/face", even if nothing
        // was painted.
        EXPECT_EQ(data().getSaveFaceKELUGAME()[0]->parent(), &player.node("ren/face"));
        EXPECT_TRUE(canBeSeen(findNode("ren/toufa")));
    }
}

}  // namespace
