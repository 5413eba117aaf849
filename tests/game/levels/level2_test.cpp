/*
 * Plays the gown level and checks sprites by picture name, stored choices, ad requests and looping
 * sounds. The helpers follow the order of the level: shape, colour, cut, trace the guide, trim,
 * wear. A test about a later step therefore runs the earlier ones first. Ads are closed by calling
 * the JNI entry points directly, and player.java counts what the game has asked the platform to
 * show.
 */
#include <gtest/gtest.h>

#include "game/core/data_manager.h"
#include "game/services/entry_points.h"
#include "game/services/reward_video_manager.h"
#include "support/play_home.h"
#include "support/play_level1.h"
#include "support/play_level2.h"

namespace {

std::string pictureOf(Player& player, std::string_view path) { return player.node<Sprite>(path).picture(); }

bool hasBadge(const Node& item) { return canBeSeen(item.child(RewardVideoManager::kBadge)); }

// The pause also follows the last tap. With 0 the taps come so fast that the level takes them for
// one.
void tapTop(Player& player, int times, double secondsBetween) {
    for (int tap = 0; tap < times; ++tap) {
        player.tap("mote/shangyi");
        player.wait(secondsBetween);
    }
}

class FromHomeToTheGown : public testing::TestWithParam<Device> {};

TEST_P(FromHomeToTheGown, SheWearsWhatWasChosen) {
    PlayerOptions options;
    options.device = GetParam();
    Player player(options);
    playHome(player);
    playLevel1(player, 3);
    player.next();
    // Names of top and skirt join style and colour: top 7 in colour 10 must appear as
    // q_shangyi_7_10.png. "sha" has no choice of its own and follows the skirt, so 8 is expected
    // there too.
    playLevel2(player, {.top = 7,
                        .skirt = 8,
                        .sleeves = 3,
                        .topColour = 10,
                        .skirtColour = 9,
                        .pattern = 4,
                        .corsage = 5,
                        .decoration = 6,
                        .shoes = 1});

    // Her pictures are made from the stored choices, so their names show both.
    const std::pair<const char*, const char*> worn[] = {
        {"st", "q_st_3"},
        {"face", "q_lian_3"},
        {"biyan", "q_biyan_3"},
        {"toufa", "ystoufa_3"},
        {"toufahou", "ystoufa_3"},
        {"shangyi", "q_shangyi/q_shangyi_7_10"},
        {"xiayi", "q_xiayi/q_xiayi_8_9"},
        {"sha", "q_sha_8"},
        {"xiuzi", "q_xiuzi_3"},
        {"huawen", "q_huawen_4"},
        {"xionghua", "q_xionghua_5"},
        {"zhuangshi", "q_zhuangshi_6"},
        {"xie", "q_xiezi_1"},
    };
    for (const auto& [part, picture] : worn)
        EXPECT_EQ(pictureOf(player, std::string("ren/") + part),
                  std::string("q_2/renwu/") + picture + ".png");
    EXPECT_TRUE(canBeSeen(findNode("ren/teshu_shangyi")));
    // No looping sound of an earlier step, such as the scissors, may still be running once she is
    // dressed.
    EXPECT_TRUE(player.sound.loops.empty());
}

INSTANTIATE_TEST_SUITE_P(Level2, FromHomeToTheGown, testing::Values(kPhone, kTablet, kTallPhone),
                         [](const auto& test) { return nameOf(test.param); });

TEST(Level2, TheHandTeachesThreeTapsOnceInARunEvenIfThePlayerLeavesHalfway) {
    Player player;
    player.startAt(CURRENTSCENE::Gown);
    // Hasty taps count as one.
    tapTop(player, 4, 0);
    player.waitFor(isShown("click_head"));
    // She leaves while the hand is about to come back.
    tapTop(player, 1, 0);
    player.tap("hud_next");
    player.waitFor(isOnScreen(CURRENTSCENE::Tailoring));

    player.startAt(CURRENTSCENE::Gown);
    // The lesson was broken off, so it starts from nothing: two taps are not enough here, although
    // some were made on the first visit.
    tapTop(player, 2, 0.6);
    EXPECT_FALSE(canBeSeen(findNode("btn_ok")));
    tapTop(player, 1, 0.1);
    EXPECT_TRUE(canBeSeen(findNode("btn_ok")));

    player.startAt(CURRENTSCENE::Gown);
    // The lesson was completed on the visit before, so now a single tap brings the button.
    tapTop(player, 1, 0.1);
    EXPECT_TRUE(canBeSeen(findNode("btn_ok")));
}

TEST(Level2, StylesGoRoundAndASecondVisitKeepsOnlyTheTrimmings) {
    Player player;
    player.startAt(CURRENTSCENE::Gown);
    // Top 1 is only reached by going round, past the two tops with collars; so are bare arms.
    playLevel2(player, {.top = 1, .sleeves = 0});
    EXPECT_FALSE(player.node("mote/teshu_shangyi").isVisible());
    EXPECT_EQ(pictureOf(player, "mote/xiuzi"), "q_2/mote/q_xiuzimr.png");

    player.startAt(CURRENTSCENE::Gown);
    // The style and the colours are back at 0 on the second visit, so the gown has to be shaped
    // and dyed again.
    EXPECT_EQ(data().getGK2ShangYiKELUGAME(), 0);
    EXPECT_EQ(data().getGK2YanSeXiaKELUGAME(), 0);
    shapeGown(player);
    colourGown(player);
    cutGown(player);
    player.traceGuide();
    // The first play left the pattern at its default, so that item must still be ticked.
    EXPECT_NE(player.listItem(GownChoices{}.pattern).child("list_yes"), nullptr);
}

TEST(Level2, MissedDropsAndEarlyLiftsCanBeTriedAgain) {
    Player player;
    player.startAt(CURRENTSCENE::Gown);
    shapeGown(player);
    // A tap on a colour dyes nothing, and neither does a drag that ends beside the gown. Both
    // stored colours stay 0 and the button stays away.
    player.tap(player.listItem(1));
    player.drag(player.listItem(2)).to({600, 1000}).to({300, 1000}).release();
    EXPECT_EQ(data().getGK2YanSeShangKELUGAME() + data().getGK2YanSeXiaKELUGAME(), 0);
    EXPECT_FALSE(canBeSeen(findNode("btn_ok")));
    colourGown(player);

    player.waitFor(isShown("jiandao"));
    player.wait(1);
    // Lets go 60 below the start of the cut. If the scissors had started, their looping sound
    // would be heard a second later.
    player.drag("jiandao").tipTo(centreOf(player.node("start_node")) - Vec2{0, 60}).release();
    player.wait(1);
    EXPECT_TRUE(player.sound.loops.empty());
    cutGown(player);

    player.waitFor(isShown("dot2"));
    player.wait(0.5);
    // The finger lifts at the third dot before the guide is finished, so no piece may appear even
    // after a long wait.
    player.swipe(centreOf(player.node("dot1")), centreOf(player.node("dot3")));
    player.wait(3);
    EXPECT_FALSE(canBeSeen(findNode("piece1")));
    trimGown(player);

    Player::Drag gown = player.drag("mote").by({0, -100});
    player.wait(0.6);
    gown.by({-10, 0});
    player.shot("carrying");
    // Dropped short of her, the gown must not be put on: she keeps her first skirt, and wearGown
    // can pick it up again.
    gown.release();
    EXPECT_EQ(pictureOf(player, "ren/xiayi"), "q_2/renwu/q_xiayi/q_xiayimr.png");
    wearGown(player);
}

TEST(Level2, ALockedItemOpensByItsAdButNotAfterAnEarlyClose) {
    // The items used for the two kinds of ad. Item 4 is locked as well and shows that one ad opens
    // one item.
    constexpr int kByInterstitial = 3;
    constexpr int kByVideo = 6;
    Player player;
    player.startAt(CURRENTSCENE::Gown);
    player.loadAds();
    shapeGown(player);
    player.shot("locks");
    // A locked colour cannot be pulled out; touching it asks for its ad.
    const int interstitials = player.java.count("showInterstitial");
    dye(player, "mote/shangyi", kByInterstitial);
    EXPECT_EQ(data().getGK2YanSeShangKELUGAME(), 0);
    // Compared with the count taken before the touch, since earlier interstitials may already be
    // on record.
    EXPECT_EQ(player.java.count("showInterstitial"), interstitials + 1);

    Java_org_stagekit_lib_ADInterstialManager_onInterstitialCloseComplete(nullptr, nullptr);
    player.loadAds();
    player.wait(0.5);
    EXPECT_FALSE(hasBadge(player.listItem(kByInterstitial)));
    EXPECT_TRUE(hasBadge(player.listItem(kByInterstitial + 1)));
    colourGown(player, {.topColour = kByInterstitial});
    EXPECT_EQ(data().getGK2YanSeShangKELUGAME(), kByInterstitial);
    cutGown(player);
    player.traceGuide();

    // The closing callback is a parameter, so that a video closed early and one watched to the end
    // go through the same steps.
    const auto watchVideo = [&](void (*close)(JNIEnv*, jclass)) {
        player.tap(player.listItem(kByVideo));
        player.wait(0.6);
        player.shot("waiting-for-the-video");
        close(nullptr, nullptr);
        player.loadAds();
        player.wait(0.5);
    };
    watchVideo(Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoClose);
    EXPECT_TRUE(hasBadge(player.listItem(kByVideo)));
    watchVideo(Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoCloseComplete);
    EXPECT_EQ(player.java.count("showRewardVideo"), 2);
    // The finished video unlocks the pattern but does not choose it; that takes another tap.
    EXPECT_EQ(data().getGK2HuaWenKELUGAME(), 0);
    player.tap(player.listItem(kByVideo));
    EXPECT_EQ(pictureOf(player, "mote/huawen"), "q_2/mote/q_huawen6.png");
}

TEST(Level2, LeavingDuringTheCutSilencesTheScissors) {
    Player player;
    player.startAt(CURRENTSCENE::Gown);
    shapeGown(player);
    colourGown(player);
    player.waitFor(isShown("jiandao"));
    player.wait(1);
    // The cut goes on by itself after the finger has lifted at the start node, so two seconds
    // later the scissors are still sounding. A loop does not end on its own, so leaving has to
    // stop it.
    player.drag("jiandao").until("start_node").release();
    player.wait(2);
    EXPECT_EQ(player.sound.loops.size(), 1U);
    player.next();
    EXPECT_TRUE(player.sound.loops.empty());
}

}  // namespace
