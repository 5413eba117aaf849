#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The badge on a locked item.
class RewardVideoLockView : public BaseView {
public:
    /// A coin, or the sign for an ad.
    void addLockPng(bool coin);
};

/// The spinner that takes every touch while a video opens.
class RewardVideoLoadingView : public SUIView {
public:
    bool onTouchBegan(const Touch&) override { return true; }

protected:
    void onRun() override;
};

/// Tells the player that a video has failed.
class RewardVideoFailView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;
};

}  // namespace game
