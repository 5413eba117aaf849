/*
 * Checks when the advertising banner lifts the main layer, with a fake Java side giving its height
 * and the native callbacks called directly. The callbacks only leave a report, which takes effect
 * at a later step.
 */
#include <thread>

#include "game/services/entry_points.h"
#include "game/services/sdk_manager.h"
#include "support/blank_screen.h"

namespace {

float lift() { return MainLayer::getInstance().position().y; }

TEST(Banner, LiftsTheScreenFromLevelTwoOnUntilThePlayerClosesIt) {
    Player player({.device = {.banner = 50}});
    player.startAt(CURRENTSCENE::Heroine);
    EXPECT_EQ(lift(), 0);
    EXPECT_EQ(player.java.count("showBanner"), 0);
    player.startAt(CURRENTSCENE::Gown);
    // The lift is the banner's height plus 15, here 50 + 15.
    EXPECT_EQ(lift(), 65);
    EXPECT_THAT(player.node("banner_bg").worldBox().size.at({1, 1}), isAt(680, 65));

    Java_org_stagekit_lib_ADBannerManager_onBannerClose(nullptr, nullptr);
    // A success reported after the player closed the banner must not bring it back.
    Java_org_stagekit_lib_ADBannerManager_onBannerSuccess(nullptr, nullptr);
    player.next();
    EXPECT_EQ(lift(), 0);
    EXPECT_TRUE(isGone("banner_bg").isMet());
    EXPECT_EQ(player.java.count("showBanner"), 1);
}

TEST(Banner, AReportFromAnotherThreadWaitsForTheNextStep) {
    Player player;
    player.java.answers.erase("getBannerHeight");
    player.startAt(CURRENTSCENE::Gown);
    // join() makes sure the report is in before the lift is checked.
    std::thread(Java_org_stagekit_lib_ADBannerManager_onBannerSuccess, nullptr, nullptr).join();
    EXPECT_EQ(lift(), 0);
    player.step();
    EXPECT_EQ(lift(), 15);
    // A Java layer that throws is no better than none.
    player.java.throwing.insert("getBannerHeight");
    EXPECT_EQ(SDKManager::getInstance().getBannerHeight(), 15);
}

}  // namespace
