/*
 * Keeps a table of locked items, starts the ad that opens one, and opens it when that ad has been
 * watched. initLock spreads the runs into one row per item, and rowOf finds the row behind a node.
 * A tap remembers the item in openLock_ and starts the ad through SDKManager, whose close report
 * comes back to onRewardVideoClose and leads to unlock. isShow_ switches the locks and badges as a
 * whole, while a row's opened flag stays set once its item is open.
 */
#include "game/services/reward_video_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/app/layers.h"
#include "game/core/data_manager.h"
#include "game/core/par_manager.h"
#include "game/services/reward_video_views.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

constexpr const char* kWaitingView = "video_loading";

/// The locked items of one list. The last `videos` of them take a video, the others an interstitial.
struct LockedRun {
    const char* name;
    int first;
    int last;
    int videos;
};

constexpr LockedRun kLockedRuns[] = {
    {"icon_KELUGK2_yanse", 3, 6, 1},
    {"icon_KELUGK2_huawen", 3, 6, 1},
    {"icon_KELUGK2_xionghua", 3, 6, 1},
    {"icon_KELUGK2_zhuangshi", 3, 6, 1},
    {"icon_KELUGK2_xie", 3, 6, 1},
    {"icon_KELUGK3_YangShi", 2, 3, 1},
    {"icon_KELUGK3_YanSe", 3, 4, 1},
    {"icon_KELUGK3_huawen", 3, 4, 1},
    {"icon_KELUGK3_liangpian", 3, 4, 1},
    {"icon_KELUGK3_xionghua", 3, 4, 1},
    {"icon_KELUGK3_kuzi", 3, 5, 1},
    {"icon_KELUGK3_xie", 3, 5, 1},
    {"icon_KELUGK4_yanse", 4, 6, 1},
    {"icon_KELUGK4_toushi", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_TongKong", 7, 12, 2},
    {"icon_KELUGK5HuaZhuang_yanxian", 7, 12, 2},
    {"icon_KELUGK5HuaZhuang_yanying", 7, 12, 2},
    {"icon_KELUGK5HuaZhuang_jiemao", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_jiemao2", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_jiemao3", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_meimao", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_meimao2", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_meimao3", 4, 6, 1},
    {"icon_KELUGK5HuaZhuang_kouhong", 7, 12, 2},
    {"icon_KELUGK5HuaZhuang_saihong", 7, 12, 2},
    {"icon_KELUGK5HuaZhuang_toufa", 6, 10, 2},
    {"icon_KELUGK5HuaZhuang_toushi", 5, 8, 1},
    {"icon_KELUGK5HuaZhuang_erhuan", 5, 8, 1},
    {"icon_KELUGK5HuaZhuang_xianglian", 5, 8, 1},
    {"type2", 2, 2, 0},
    {"type4", 4, 4, 1},
};

}  // namespace

void RewardVideoManager::initLock() {
    for (const LockedRun& run : kLockedRuns) {
        for (int index = run.first; index <= run.last; ++index) {
            // Both ends of a run count, and the videos sit at its end: for 7 to 12 with 2 videos,
            // 11 and 12 exceed 12 - 2 = 10 and take a video, while 7 to 10 take an interstitial.
            // With 0 videos no item exceeds the last.
            locks_.push_back({run.name, index, false, index > run.last - run.videos});
        }
    }
}

// The answer points into locks_, which grows only in initLock, so it stays good after that. Null
// means that the item has no lock.
const REWARDVIDEO_TYPE* RewardVideoManager::rowOf(const Node& item) const {
    const auto* icon = dynamic_cast<const ListIconView*>(&item);
    const std::string& name = icon ? icon->getIconName() : item.name();
    const int index = icon ? icon->getIconNum() : item.tag();
    const auto row = std::ranges::find_if(
        locks_, [&](const auto& lock) { return lock.index == index && lock.name == name; });
    return row == locks_.end() ? nullptr : &*row;
}

bool RewardVideoManager::getNodeIsLock(const Node& node, bool ignoreShow) const {
    const REWARDVIDEO_TYPE* row = rowOf(node);
    return (ignoreShow || isShow_) && row && !row->opened;
}

bool RewardVideoManager::getIconIsLock(const ListIconView& icon, bool ignoreShow) const {
    if (!ignoreShow && !isShow_) log::debug("the locks are off, so item {} is open", icon.getIconNum());
    return getNodeIsLock(icon, ignoreShow);
}

void RewardVideoManager::addBadge(Node& item, float heightFraction) const {
    // Asked with ignoreShow, so an item gets its badge even while the locks are off. The badge is
    // then hidden until setAllChildRewardVisible finds it by its name.
    if (!getNodeIsLock(item, true)) return;
    auto& badge = item.add<RewardVideoLockView>();
    badge.addLockPng(false);
    badge.setName(kBadge);
    badge.setVisible(isShow_);
    badge.setPosition(item.size().at({0.5f, heightFraction}));
}

void RewardVideoManager::onClickNodeLock(Node& node) {
    SDKManager& sdk = SDKManager::getInstance();
    const REWARDVIDEO_TYPE* row = rowOf(node);
    if (row && row->byVideo) {
        if (!sdk.isRewardVideoLoader()) return;
        if (!UiLayer::getInstance().child(kWaitingView))
            UiLayer::getInstance().add<RewardVideoLoadingView>().setName(kWaitingView);
        // Set before the ad starts, since the close report opens whatever item stands here.
        openLock_ = node;
        sdk.showRewardVideo();
    } else if (data().getInterstitialSuccess()) {
        openLock_ = node;
        sdk.showInterstial();
    }
}

void RewardVideoManager::onRewardVideoClose(bool completed) {
    UiLayer::getInstance().removeChild(kWaitingView);
    // After an early close the item is forgotten too, so that no later ad opens it.
    Node* item = openLock_;
    openLock_ = nullptr;
    // The wait is started on the item itself, and the lambda carries the item because openLock_ is
    // already cleared.
    if (item && completed) item->after(0.2f, [this, item] { unlock(*item); });
}

void RewardVideoManager::unlock(Node& item) {
    item.removeChild(kBadge);
    if (const REWARDVIDEO_TYPE* row = rowOf(item)) setCurrentOpen(row->name, row->index);
    ParManager::addChuXianParticle(item);
}

void RewardVideoManager::setRewardIconVisible(bool show) {
    if (show == isShow_) return;
    const bool hasInterstitial = data().getInterstitialSuccess();
    // Switching on needs both kinds of ad; switching off needs neither. If both are missing, the
    // log names the interstitial.
    if (show && !(hasInterstitial && rewardVideoSuccess_)) {
        return log::debug("the locks stay off: no {} is ready",
                          hasInterstitial ? "reward video" : "interstitial");
    }
    isShow_ = show;
    log::debug("the locks are {}", show ? "on" : "off");
    setAllChildRewardVisible(MainLayer::getInstance());
}

void RewardVideoManager::setAllChildRewardVisible(const Node& root) const {
    for (Node* child : root.children()) {
        if (child->name() == kBadge) child->setVisible(isShow_);
        setAllChildRewardVisible(*child);
    }
}

void RewardVideoManager::setCurrentOpen(std::string_view name, std::optional<int> index) {
    for (REWARDVIDEO_TYPE& lock : locks_) {
        // Without an index each row is compared with its own number, so the name alone decides:
        // icon_KELUGK4_yanse opens 4, 5 and 6, and with index 5 just that one.
        if (lock.name == name && lock.index == index.value_or(lock.index)) lock.opened = true;
    }
}

}  // namespace game
