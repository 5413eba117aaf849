#pragma once

#include "game/framework/base_view.h"

namespace game {

/// Celebrates a new trophy for four seconds, then opens the trophy room.
class TrophyOpenView : public BaseView {
public:
    bool onTouchBegan(const Touch&) override { return true; }

private:
    void onRun() override;
    /// Brings in the new cup and hides the others.
    void onJiangBei();
};

/// The trophy room, where each cup that is won can be dragged to a place of the player's choice.
class TrophyView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    /// A cup for each trophy that is won, a grey shape for each other.
    void showOpenTrophy();
    void placeCups();

    Vec2 lastTouch_;
};

}  // namespace game
