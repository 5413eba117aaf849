/*
 * Opens a side list of ten icons and checks how it scrolls in a ring, how it survives being
 * replaced, and when ads lock its items. Taps travel from the icon through its list to the screen,
 * where they appear as numbers in screen->events. The outcome of an ad is played by calling the
 * Java entry points directly, with null for both arguments.
 */
#include "game/framework/auto_move_list_view.h"
#include "game/services/entry_points.h"
#include "game/services/reward_video_manager.h"
#include "support/blank_screen.h"

namespace {

struct ListTest : BlankScreenTest {
    // Confirms the choice on its list first and then reports its number to the list's parent. Both
    // casts are to references, so a list or parent of another type throws instead of being
    // skipped.
    struct Icon : ListIconView {
        using ListIconView::onClick;
        void onClick() override {
            auto& list = dynamic_cast<SideListView&>(*getListView());
            list.popInOk();
            dynamic_cast<BaseView&>(*list.parent()).callback(std::to_string(getIconNum()));
        }
    };

    void showList(int style = 5) {
        band->showList<Icon>({.iconName = "icon_KELUGK2_huawen",
                              .style = style,
                              .count = 10,
                              .picture = "q_2/ui/q_huawen{}.png",
                              .chosen = 2});
    }
    /// From each icon to the one below it.
    std::vector<float> gaps() {
        // Sorted because icons that go round the ring no longer lie in child order. Ten icons give
        // nine gaps.
        std::vector<float> heights;
        for (const Node* icon : node("quyu").children()) heights.push_back(icon->position().y);
        std::ranges::sort(heights);
        std::vector<float> result;
        for (size_t index = 1; index < heights.size(); ++index)
            result.push_back(heights[index] - heights[index - 1]);
        return result;
    }

    Ref<SideListView> band = screen->add<SideListView>();
};

TEST_F(ListTest, GoesRoundByItselfAndUnderAFlickWithoutAGap) {
    showList();
    const float cell = band->getCurrentSize() / 10;
    tap(listItem(10));
    tap(listItem(1));
    EXPECT_NE(listItem(1).child("list_yes"), nullptr);
    EXPECT_EQ(listItem(2).child("list_yes"), nullptr);

    const Vec2 middle = centreOf(node("quyu"));
    drag(middle).by({0, 60});
    // Leaps of a whole screen and more in both directions must leave no hole where icons change
    // ends.
    for (const float y : {0.0f, 1200.0f, 0.0f}) {
        moveFinger({middle.x, y});
        EXPECT_THAT(gaps(), testing::Each(testing::FloatNear(cell, 0.1f)));
    }
    release();
    listItem(5);
    EXPECT_THAT(screen->events, ElementsAre("10", "1"));
}

TEST_F(ListTest, AListOpenedWhileTheLastIsStillLeavingStays) {
    showList();
    tap(listItem(3));
    confirmList();
    wait(0.2);
    // Only 0.2 s after the confirmation the first list is still on its way out; its late clean-up
    // must not take the new one along.
    showList(6);
    wait(1);
    tap(listItem(4));
    confirmList();
    EXPECT_THAT(screen->events, ElementsAre("3", "game_listview_btn_ok", "4", "game_listview_btn_ok"));
}

TEST_F(ListTest, LocksHoldOnlyWhileBothAdsAreReady) {
    showList();
    // One ad alone locks nothing, so item 3 can still be picked. Only loadAds brings up the locks.
    Java_org_stagekit_lib_ADInterstialManager_onInterstitialSuccess(nullptr, nullptr);
    tap(listItem(3));
    EXPECT_TRUE(isGone("lock_ad_buy").isMet());
    loadAds();
    EXPECT_TRUE(isShown("lock_ad_buy").isMet());
    tap(listItem(4));
    EXPECT_THAT(screen->events, ElementsAre("3"));
    EXPECT_EQ(java.count("showInterstitial"), 1);
    EXPECT_TRUE(isGone("lock_ad_buy").isMet());
}

TEST_F(ListTest, NoLaterAdOpensAnItemWhoseVideoWasCutShortOrWhichIsGone) {
    showList();
    loadAds();
    tap(listItem(6));
    EXPECT_EQ(sound.musicVolume, 0);
    // Closed without completion, so item 6 stays locked. The interstitial that completes next must
    // not be taken for the missing reward.
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoClose(nullptr, nullptr);
    EXPECT_EQ(sound.musicVolume, 1);
    Java_org_stagekit_lib_ADInterstialManager_onInterstitialCloseComplete(nullptr, nullptr);
    wait(1);
    EXPECT_TRUE(RewardVideoManager::getInstance().getIconIsLock(listItem(6), false));

    loadAds();
    tap(listItem(6));
    // The icon that asked for the video is replaced while the video runs. Its reward must not pass
    // to the new icon with the same number.
    showList(6);
    step();
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoCloseComplete(nullptr, nullptr);
    wait(1);
    EXPECT_TRUE(RewardVideoManager::getInstance().getIconIsLock(listItem(6), false));
}

}  // namespace
