/*
 * Plays the salon level and judges it by pixels as well as by stored choices. Nodes are rendered
 * into pictures of window size, so the boxes that boxOf finds can be compared directly with world
 * positions. The steps run in a fixed order: hairstyle, comb or swipe, gel, dye, accessory; a test
 * about a later step goes through the earlier ones first. The chosen colour stays in data()
 * between visits while the paint on the hair must not, and several tests rest on that difference.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "game/app/layers.h"
#include "game/core/data_manager.h"
#include "game/levels/gk4/gk4_ui_view.h"
#include "game/levels/gk4/gk4_view.h"
#include "game/levels/gk4/hairstyle.h"
#include "support/play_level4.h"

namespace {

using Tool = KELUGK4UIView::Tool;

constexpr int kTeal = 5;

// Throws std::bad_cast if another level is on screen. The view belongs to the present visit, so it
// has to be asked for again after startAt.
KELUGK4View& salonView() { return dynamic_cast<KELUGK4View&>(*MainLayer::getInstance().getUINode()); }

/// A node by itself, where it stands in the window.
Image pictureOf(Node& node) {
    const auto picture = make<RenderTexture>(windowSize());
    picture->capture({&node});
    return picture->toImage();
}

// Soft edge pixels are left out by the alpha bound. A pixel of red 40 and green 60 counts as teal,
// since 60 is more than 50; none can be both teal and chestnut, as one needs more green than red
// and the other more red than green.
bool isTeal(Pixel pixel) { return pixel.a > 128 && pixel.g > pixel.r + 10; }
bool isChestnut(Pixel pixel) { return pixel.a > 128 && pixel.r > pixel.g + 20 && pixel.g > pixel.b; }

/// The box round the pixels of a kind, or an empty one.
Rect boxOf(const Image& image, bool (*counts)(Pixel)) {
    // Starts inside out, so that the first match sets both corners. If nothing matches, high stays
    // at -1 and the result is an empty box.
    Vec2 low{1e6f, 1e6f};
    Vec2 high{-1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!counts(image.at(x, y))) continue;
            const Vec2 point{static_cast<float>(x), static_cast<float>(y)};
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            // One is added so that the box covers the whole pixel: a single match at (3, 5) gives
            // a box at (3, 5) of size 1 by 1.
            high = {std::max(high.x, point.x + 1), std::max(high.y, point.y + 1)};
        }
    }
    return high.x < 0 ? Rect{} : Rect{low, {high.x - low.x, high.y - low.y}};
}

// Stops when the dye is next, so a caller can go straight on to the bottle or the colour list.
void playUpToTheDye(Player& player, int hairstyle) {
    player.startAt(CURRENTSCENE::Hair);
    salon::chooseHairstyle(player, hairstyle);
    salon::swipe(player, hairstyle);
    salon::gel(player);
}

struct Visit {
    Device device;
    int heroine;
    SalonChoices choices;
};

void PrintTo(const Visit& visit, std::ostream* out) {
    *out << "hairstyle " << visit.choices.hairstyle << " for heroine " << visit.heroine << " on "
         << nameOf(visit.device);
}

class Level4Visit : public testing::TestWithParam<Visit> {};

TEST_P(Level4Visit, IsFinishedByTouches) {
    const auto& [device, heroine, choices] = GetParam();
    Player player({.device = device});
    data().setSelectRenKELUGAME(heroine);
    player.startAt(CURRENTSCENE::Hair);
    // Ordered by heroine, with heroine 1 at index 0. The file for heroine 2 has no number, so the
    // names cannot be built from hers.
    const char* fronts[] = {"q_4/add_tu/q_zm1.png", "q_4/add_tu/q_zm.png", "q_4/add_tu/q_zm3.png"};
    EXPECT_EQ(player.node<Sprite>("zhengmian").picture(), fronts[heroine - 1]);

    playLevel4(player, choices);

    EXPECT_EQ(data().getSelectTypeKELUGAME(), choices.hairstyle);
    EXPECT_EQ(data().getGK4YanSeKELUGAME(), choices.colour);
    EXPECT_EQ(data().getGK4TouShiKELUGAME(), choices.accessory);
    EXPECT_TRUE(player.sound.loops.empty());
    // These pieces belong to steps that are over and would otherwise lie over or beside the
    // finished hair.
    for (const char* gone : {"beimian", "cemian", "di", "shuqian", "shuhou", "yinying", "fanzhuan"})
        EXPECT_FALSE(canBeSeen(salonView().piece(gone))) << gone;
}

INSTANTIATE_TEST_SUITE_P(EveryHairstyle, Level4Visit,
                         testing::Values(Visit{kPhone, 1, {1, 3, 1}}, Visit{kPhone, 2, {2, 4, 2}},
                                         Visit{kPhone, 3, {3, 5, 3}}, Visit{kPhone, 1, {4, 6, 4}},
                                         Visit{kTallPhone, 3, {1, 2, 5}}, Visit{kTallPhone, 1, {2, 5, 6}},
                                         Visit{kTallPhone, 2, {3, 6, 1}}, Visit{kTallPhone, 3, {4, 3, 2}},
                                         Visit{kTablet, 2, {2, 3, 3}}),
                         [](const auto& test) {
                             // Hairstyle and device together already make each name unique, which
                             // GoogleTest requires. A further row for the same pair needs another
                             // heroine.
                             return fmt::format("Hairstyle{}On{}Heroine{}", test.param.choices.hairstyle,
                                                nameOf(test.param.device), test.param.heroine);
                         });

TEST(Level4, ToolsAreDrawnWithTheirTipsWhereTheyAct) {
    Player player;
    const std::pair<Tool, const char*> tools[] = {
        {Tool::Comb, "q_4/ui/q_sz_1.png"}, {Tool::Gel, "q_4/ui/q_fj.png"}, {Tool::Dye, "q_4/ui/q_rfj.png"}};
    for (const auto& [tool, file] : tools) {
        const Image picture = Image::load(file);
        // The tip is given as an offset from the point (0.8, 0.2), in fractions of the picture. An
        // offset of (-0.5, 0.5) in a picture of 100 by 200 would be the pixel (30, 140).
        const Vec2 tip = picture.size().at(Vec2{0.8f, 0.2f} + KELUGK4UIView::tipOf(tool));
        EXPECT_GT(picture.at(static_cast<int>(tip.x), static_cast<int>(tip.y)).a, 200) << file;
        // Ink at the tip and almost none 5 pixels to the left and 8 below: the point must lie at
        // the end of the tool, not somewhere within it.
        EXPECT_LT(picture.at(static_cast<int>(tip.x) - 5, static_cast<int>(tip.y) - 8).a, 50) << file;
    }
}

TEST(Level4, OneDragCombsAllFourTimesAndOtherToolsOnlyShake) {
    Player player;
    player.startAt(CURRENTSCENE::Hair);
    salon::chooseHairstyle(player, Hairstyle::kWaves);
    // Lifts the comb a little and lets go, which must neither comb nor keep the comb from being
    // taken again.
    salon::takeTool(player, "shuzi").by({0, 40}).release();
    player.wait(1);
    // The gel is out of turn before the combing, so it answers with its refusal sound.
    player.tap("tool/fajiao");
    EXPECT_EQ(player.sound.count("unuse.mp3"), 1);

    auto comb = salon::takeTool(player, "shuzi");
    for (int stroke = 1; stroke <= 4; ++stroke) {
        // The finger stays down through all four strokes. Each begins when the comb's tip, not the
        // finger, reaches the hint, and then gets 2.6 seconds to play out.
        comb.until("shuzi_tishi", KELUGK4UIView::tipOf(Tool::Comb)).by({0, 1});
        player.wait(2.6);
        comb.by({0, -1});
    }
    comb.release();
    EXPECT_EQ(player.sound.count("shutoufa.mp3"), 4);
    salon::swipe(player, Hairstyle::kWaves);
    salon::gel(player);
    EXPECT_EQ(data().getSelectTypeKELUGAME(), Hairstyle::kWaves);
}

TEST(Level4, ALockedCardIsNotChosen) {
    Player player;
    player.startAt(CURRENTSCENE::Hair);
    player.loadAds();
    player.readLine();
    player.waitFor(isShown("root/type1"));
    player.wait(1.2);
    player.shot("locked");
    player.tap("root/type3");
    player.tap("root/type4");
    // A chosen card is tinted, so white means not chosen. The second check shows that taps were
    // being taken at that time.
    EXPECT_EQ(player.node("root/type3").color(), kWhite);
    EXPECT_NE(player.node("root/type4").color(), kWhite);
}

class Level4Window : public testing::TestWithParam<Device> {};

TEST_P(Level4Window, DyeAppearsAtTheNozzleAndIsGoneAtTheNextVisit) {
    Player player({.device = GetParam()});
    playUpToTheDye(player, Hairstyle::kBun);
    player.tap(player.listItem(kTeal));
    Sprite& hair = salonView().finishedHair();
    // Turns 40 units of the hair picture into window units; hair drawn at half size gives 20.
    const float radius = 40 * hair.worldBox().size.width / hair.size().width;

    // Up past her side, then in from above to the middle of the bun.
    const Vec2 tip = KELUGK4UIView::tipOf(Tool::Dye);
    const Vec2 bun = hair.toWorld(hair.size().at({0.5f, 0.9f}));
    auto bottle = salon::takeTool(player, "ranfa");
    // The points are fractions of the hair's size, and 1.1 lies a tenth of its height above it.
    // Going round this way keeps early paint off the hair, so that the dyed box is centred on the
    // bun.
    for (const Vec2 way : {Vec2{1, 0}, Vec2{1, 1.1f}, Vec2{0.5f, 1.1f}})
        bottle.tipTo(hair.toWorld(hair.size().at(way)), tip);
    bottle.tipTo(bun, tip).release();

    const Rect dyed = boxOf(pictureOf(hair), isTeal);
    EXPECT_NEAR(dyed.centre().x, bun.x, 4);
    EXPECT_LT(dyed.bottom(), bun.y);
    // Paint reaches below the nozzle by one radius at most, with 2 pixels to spare for rounding.
    EXPECT_GE(dyed.bottom(), bun.y - radius - 2);

    playUpToTheDye(player, Hairstyle::kBun);
    // The colour is remembered from the first visit, so the bottle paints teal below without a tap
    // on the list.
    EXPECT_EQ(data().getGK4YanSeKELUGAME(), kTeal);
    // Old paint would come to light with the first new dab, here on the lock beside her cheek.
    Sprite& freshHair = salonView().finishedHair();
    salon::takeTool(player, "ranfa")
        .tipTo(freshHair.toWorld(freshHair.size().at({0.26f, 0.45f})), tip)
        .release();
    const Rect dab = boxOf(pictureOf(freshHair), isTeal);
    // Without paint the box would be empty, and the comparison after it would say nothing about
    // old dye.
    EXPECT_FALSE(dab.size.empty());
    // The dab sits at 0.45 of the height and the bun at 0.9. Any old paint coming to light up
    // there would stretch the box and raise its top.
    EXPECT_LT(dab.top(), dyed.bottom());
}

TEST_P(Level4Window, DyedHairArrivesOnHerHeadAtTheVanity) {
    Player player({.device = GetParam()});
    playUpToTheDye(player, Hairstyle::kPonytail);
    salon::dye(player, kTeal);
    player.next();
    player.shot("vanity");

    Node& holder = player.node("ren/wancheng2");
    const Image arrived = pictureOf(holder);
    // The arrived hair has been pictured by now, so the holder can be emptied and reused. The
    // finished picture, drawn in the same place and scaled to the same size, gives the expected
    // box.
    holder.removeAllChildren();
    auto& drawn = holder.add<Sprite>(Hairstyle::picture(Hairstyle::kPonytail, kTeal));
    drawn.setPosition(holder.size().centre());
    drawn.setScale(drawn.size().scaleTo(holder.size()));
    const Rect expected = boxOf(pictureOf(holder), isTeal);
    const Rect found = boxOf(arrived, isTeal);
    // Two pixels are allowed on each side, as scaling may move the edge slightly.
    EXPECT_NEAR(found.left(), expected.left(), 2);
    EXPECT_NEAR(found.right(), expected.right(), 2);
    EXPECT_NEAR(found.bottom(), expected.bottom(), 2);
    EXPECT_NEAR(found.top(), expected.top(), 2);

    // A fringe would be edge pixels darker than the darkest line of the hair.
    EXPECT_EQ(
        std::ranges::count_if(arrived.pixels(), [](Pixel p) { return p.a > 40 && p.r + p.g + p.b < 180; }),
        0);
}

INSTANTIATE_TEST_SUITE_P(Phones, Level4Window, testing::Values(kPhone, kTallPhone),
                         [](const auto& test) { return nameOf(test.param); });

TEST(Level4, LeavingAtAnyStepLeavesTheVanityWhole) {
    const std::function<void(Player&)> steps[] = {
        [](Player& player) { player.wait(2); },
        [](Player& player) { salon::chooseHairstyle(player, Hairstyle::kBraid); },
        [](Player& player) { salon::swipe(player, Hairstyle::kBraid); },
        [](Player& player) { salon::gel(player); },
        [](Player& player) { salon::dye(player, kTeal); },
        [](Player& player) { salon::addAccessory(player, 2); },
    };
    constexpr size_t kStepsToFinishedHair = 4;
    Player player;
    // Goes from the full visit down to the shortest, so leftovers would be noticed: the accessory
    // added in the first round must not be seen in the next, which stops at the dye.
    for (size_t count = std::size(steps); count > 0; --count) {
        SCOPED_TRACE(count);
        player.startAt(CURRENTSCENE::Hair);
        for (size_t step = 0; step < count; ++step) steps[step](player);
        player.next();

        // Waiting, hairstyle, swipe and gel make up the four steps. With fewer she arrives in her
        // former hair, never with both or none.
        const bool isStyled = count >= kStepsToFinishedHair;
        EXPECT_EQ(canBeSeen(findNode("ren/wancheng4")), isStyled);
        EXPECT_EQ(canBeSeen(findNode("ren/toufa")), !isStyled);
        EXPECT_EQ(canBeSeen(findNode("ren/toushi2")), count == std::size(steps));
        EXPECT_TRUE(player.sound.loops.empty());
        // The can of gel, which is green, must not have come along.
        if (count == kStepsToFinishedHair) {
            // Four steps end before the dye, so the hair must still be chestnut, and any teal
            // would have come from something else. The chestnut check also makes sure that the
            // picture is not blank.
            const Image hair = pictureOf(player.node("ren/wancheng4"));
            EXPECT_TRUE(boxOf(hair, isTeal).size.empty());
            EXPECT_FALSE(boxOf(hair, isChestnut).size.empty());
        }
    }
}

}  // namespace
