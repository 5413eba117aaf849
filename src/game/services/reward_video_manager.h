#pragma once

#include "game/framework/list_icon_view.h"

namespace game {

/// An item that an ad unlocks.
struct REWARDVIDEO_TYPE {
    /// A list icon's name and number, or any other node's name and tag.
    std::string name;
    int index;
    bool opened;
    /// Otherwise by an interstitial.
    bool byVideo;
};

/// Locks some items behind ads, for one run. The locks only hold, and their badges only show, while both a
/// video and an interstitial are ready to open them.
class RewardVideoManager : public Singleton<RewardVideoManager> {
public:
    static constexpr const char* kBadge = "lock_ad_buy";

    RewardVideoManager() { initLock(); }

    /// `ignoreShow` asks for the item's own state, whether or not the locks hold just now.
    bool getNodeIsLock(const Node& node, bool ignoreShow) const;
    bool getIconIsLock(const ListIconView& icon, bool ignoreShow) const;
    /// Puts the badge on an item that is locked.
    void addNodeLock(Node& node) { addBadge(node, 0.2f); }
    void addIconLock(ListIconView& icon) { addBadge(icon, 0.4f); }
    /// Starts the ad that unlocks the item, if that ad is ready.
    void onClickNodeLock(Node& node);
    void onClickIconLock(ListIconView& icon) { onClickNodeLock(icon); }
    /// The ad has closed; if it was seen to its end, the item that asked for it opens.
    void onRewardVideoClose(bool completed);

    /// Switches all locks on or off.
    void setRewardIconVisible(bool show);
    void setAllChildRewardVisible(const Node& root) const;
    /// Opens one item, or a whole list, leaving the badges on screen as they are.
    void setCurrentOpen(std::string_view name, std::optional<int> index = {});

    /// The item whose ad is running.
    Node* getOpenLock() const { return openLock_; }
    void setOpenLock(Node* item) { openLock_ = item; }
    /// A video is loaded.
    bool getRewardVideoSuccess() const { return rewardVideoSuccess_; }
    void setRewardVideoSuccess(bool loaded) { rewardVideoSuccess_ = loaded; }

private:
    void initLock();
    const REWARDVIDEO_TYPE* rowOf(const Node& item) const;
    void addBadge(Node& item, float heightFraction) const;
    void unlock(Node& item);

    std::vector<REWARDVIDEO_TYPE> locks_;
    Ref<> openLock_;
    bool isShow_ = false;
    bool rewardVideoSuccess_ = false;
};

}  // namespace game
