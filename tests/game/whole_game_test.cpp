#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "game/app/layers.h"
#include "game/paint/pixel_bounds.h"
#include "support/play_game.h"
#include "support/play_home.h"
#include "support/play_show.h"

namespace {

using Outfit = std::vector<std::pair<std::string, std::string>>;

Node& onStage(std::string_view path) { return MainLayer::getInstance().getUINode()->getUINode()->part(path); }

void expectWorn(const Outfit& outfit) {
    for (const auto& [path, picture] : outfit) {
        const auto& part = dynamic_cast<Sprite&>(onStage(path));
        EXPECT_TRUE(canBeSeen(&part)) << path;
        EXPECT_EQ(part.picture(), picture);
    }
}

Outfit outfitOf(const GameChoices& choices) {
    using fmt::format;
    const auto& [heroine, gown, suit, salon, makeUp] = choices;
    Outfit outfit = {
        {"ren/st", format("q_2/renwu/q_st_{}.png", heroine)},
        {"ren/shangyi", format("q_2/renwu/q_shangyi/q_shangyi_{}_{}.png", gown.top, gown.topColour)},
        {"ren/xiayi", format("q_2/renwu/q_xiayi/q_xiayi_{}_{}.png", gown.skirt, gown.skirtColour)},
        {"ren/sha", format("q_2/renwu/q_sha_{}.png", gown.skirt)},
        {"ren/xiuzi", format("q_2/renwu/q_xiuzi_{}.png", gown.sleeves)},
        {"ren/huawen", format("q_2/renwu/q_huawen_{}.png", gown.pattern)},
        {"ren/xionghua", format("q_2/renwu/q_xionghua_{}.png", gown.corsage)},
        {"ren/zhuangshi", format("q_2/renwu/q_zhuangshi_{}.png", gown.decoration)},
        {"ren/xie", format("q_2/renwu/q_xiezi_{}.png", gown.shoes)},
        {"ren/erhuan", format("q_5/zr/q_eh_{}.png", makeUp.earrings)},
        {"ren/xianglian", format("q_5/zr/q_xl_{}.png", makeUp.necklace)},
        {"ren/toushi", format("q_5/zr/q_ts_{}.png", makeUp.headwear)},
        {"nan/face", format("q_3/q_ren/q_tou_{}.png", heroine)},
        {"nan/yifu", format("q_3/q_ren/q_{}sy_{}.png", suit.style, suit.colour)},
        {"nan/yifuhou", format("q_3/q_ren/q_{}syxia_{}.png", suit.style, suit.colour)},
        {"nan/huawen", format("q_3/q_ren/q_hauwen_{}.png", suit.pattern)},
        {"nan/liangp", format("q_3/q_ren/q_lp_{}.png", suit.sequins)},
        {"nan/xionghua", format("q_3/q_ren/q_xh_{}.png", suit.brooch)},
        {"nan/kuzi", format("q_3/q_ren/q_ku_{}.png", suit.trousers)},
        {"nan/xie", format("q_3/q_ren/q_xie_{}.png", suit.shoes)},
    };
    if (makeUp.headwear == 0)
        outfit.emplace_back("ren/toushi2", format("q_4/ui/q_ts_{}.png", salon.accessory));
    if (makeUp.hair != 0) outfit.emplace_back("ren/toufa", format("q_5/zr/q_tf_{}.png", makeUp.hair));
    return outfit;
}

/// The window with nothing in it but this node.
Image drawnAlone(Node& node) {
    const auto picture = make<RenderTexture>(windowSize());
    picture->capture({&node});
    return picture->toImage();
}

/// The window with nothing in it but a picture file, stretched over the holder.
Image drawnOver(Node& holder, const std::string& file) {
    auto& sprite = holder.add<Sprite>(file);
    sprite.setPosition(holder.size().centre());
    sprite.setScale(sprite.size().scaleTo(holder.size()));
    Image image = drawnAlone(sprite);
    sprite.removeFromParent();
    return image;
}

PixelBounds inkOf(const Image& image) {
    PixelBounds ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y).a > 128) ink = ink.joinedWith({x, x, y, y});
        }
    }
    return ink;
}

/// How far the colours differ on average where `model` is solid, from 0 to 255.
double colourDistance(const Image& image, const Image& model) {
    double sum = 0;
    int count = 0;
    for (size_t index = 0; index < model.pixels().size(); ++index) {
        const Pixel a = image.pixels()[index];
        const Pixel b = model.pixels()[index];
        if (b.a < 250) continue;
        sum += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        ++count;
    }
    return sum / count;
}

/// The recorded look in a holder has the outline that the picture would have there. Answers how it is drawn.
Image expectLookInPlace(Node& holder, const std::string& picture) {
    EXPECT_TRUE(canBeSeen(&holder));
    Image look = drawnAlone(*holder.children().at(0));
    const PixelBounds found = inkOf(look);
    const PixelBounds wanted = inkOf(drawnOver(holder, picture));
    EXPECT_FALSE(wanted.empty());
    for (const auto edge : {&PixelBounds::left, &PixelBounds::right, &PixelBounds::bottom, &PixelBounds::top})
        EXPECT_NEAR(found.*edge, wanted.*edge, 2) << picture;
    return look;
}

void expectMadeUp(const GameChoices& choices) {
    Node& face = onStage("ren/face");
    const std::string bare = fmt::format("q_5/zr/q_lian_{}.png", choices.heroine);
    const Image look = expectLookInPlace(face, bare);
    EXPECT_GT(colourDistance(look, drawnOver(face, bare)), 5);
}

void expectDyed(const SalonChoices& salon) {
    Node& hair = onStage(fmt::format("ren/wancheng{}", salon.hairstyle));
    const std::string dyed = fmt::format("q_4/tf/q_{}tfhao_{}.png", salon.hairstyle, salon.colour);
    EXPECT_LT(colourDistance(expectLookInPlace(hair, dyed), drawnOver(hair, dyed)), 12);
    EXPECT_FALSE(canBeSeen(&onStage("ren/toufa")) || canBeSeen(&onStage("ren/toufahou")));
}

void expectAllChosenOnStage(const GameChoices& choices) {
    expectWorn(outfitOf(choices));
    expectMadeUp(choices);
    if (choices.makeUp.hair == 0) expectDyed(choices.salon);
}

struct Evening {
    const char* name;
    Device device;
    GameChoices choices;
};

void PrintTo(const Evening& evening, std::ostream* out) { *out << evening.name; }

const Evening kEvenings[] = {
    {"Phone", kPhone, {}},
    {"Tablet",
     kTablet,
     {.heroine = 1,
      .gown = {.top = 2, .skirt = 4, .sleeves = 3, .topColour = 4, .skirtColour = 2, .shoes = 5},
      .suit = {.style = 4, .colour = 2, .pattern = 3, .sequins = 5, .brooch = 2, .trousers = 6, .shoes = 4},
      .salon = {.hairstyle = 4, .colour = 5, .accessory = 3}}},
    {"TallPhone",
     kTallPhone,
     {.heroine = 3,
      .gown = {.top = 7, .skirt = 2, .topColour = 6, .skirtColour = 6, .pattern = 5, .corsage = 8},
      .suit = {.style = 2, .colour = 3, .trousers = 2},
      .salon = {.hairstyle = 2, .colour = 4},
      .makeUp = {.pupils = 5, .lipstick = 6, .earrings = 3, .hair = 0, .headwear = 2}}},
};

class WholeGame : public testing::TestWithParam<Evening> {};

TEST_P(WholeGame, BringsEverythingChosenOntoTheStage) {
    const GameChoices& choices = GetParam().choices;
    Player player({.device = GetParam().device, .consented = false});
    playWholeGame(player, choices, [&] { expectAllChosenOnStage(choices); });
    EXPECT_TRUE(isOnScreen(CURRENTSCENE::Heroine).isMet());
}

INSTANTIATE_TEST_SUITE_P(On, WholeGame, testing::ValuesIn(kEvenings),
                         [](const auto& evening) { return evening.param.name; });

TEST(SecondEvening, ShowsNothingOfTheFirst) {
    Player player;
    playWholeGame(player);
    GameChoices choices = kEvenings[1].choices;
    choices.makeUp = {.hair = 4, .headwear = 3};
    playLevels(player, choices);
    settleOnStage(player);
    player.shot("second-evening");
    expectAllChosenOnStage(choices);
    for (const char* ofTheSalon : {"ren/wancheng1", "ren/wancheng4", "ren/toushi2"})
        EXPECT_FALSE(canBeSeen(&onStage(ofTheSalon))) << ofTheSalon;
}

TEST(SkippingEveryLevel, LeavesBothWholeAndClothed) {
    Player player;
    playHome(player);
    for (int level = 1; level <= 5; ++level) player.next();
    settleOnStage(player);
    player.shot("skipped");
    expectWorn({{"ren/st", "q_2/renwu/q_st_2.png"},
                {"ren/toufa", "q_5/zr/q_tfmr.png"},
                {"ren/shangyi", "q_2/renwu/q_shangyi/q_shangyimr.png"},
                {"ren/xiayi", "q_2/renwu/q_xiayi/q_xiayimr.png"},
                {"ren/xie", "q_2/renwu/q_xiezimr.png"},
                {"nan/face", "q_3/q_ren/q_tou_2.png"},
                {"nan/hzshenti", "q_3/q_ren/q_hzshenti_2.png"},
                {"nan/tuigen", "q_3/q_ren/jh_2.png"},
                {"nan/yifu", "q_3/q_ren/q_sy_mr.png"},
                {"nan/kuzi", "q_3/q_ren/q_ku_mr.png"},
                {"nan/xie", "q_3/q_ren/q_xiemr.png"}});
    expectLookInPlace(onStage("ren/face"), "q_5/zr/q_lian_2.png");
}

}  // namespace
