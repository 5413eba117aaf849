#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The swipe guide: an arrow with dots that the finger lights in order. Its parent hears "game_huadong_ing"
/// for each dot, and "game_huadong_over" when the finger lifts with all of them lit.
class HuaDong : public BaseView {
public:
    /// The shapes of arrow. Scene files give the number as the tag of the place to swipe.
    enum Layout { Line = 1, Circle, Left, Right, Tick, S, Wave, SweepUp };

    void initWithtag(int layout);
    /// Replaces the event that reports the end, unless it is empty.
    void setShuoMing(std::string_view event);
    /// Whether every touch starts a swipe, or only one on the arrow.
    void setClaimAnyTouch(bool any) { claimAnyTouch_ = any; }
    /// Puts the dots out and lets the first one blink.
    void reset();
    /// Fades the guide and stops it, or removes it at once.
    void removeAndClean(bool remove);

    /// For a parent that hands on its own touches. True when this move completes the guide.
    bool touchMove(Vec2 worldPoint);
    bool touchMove(const Touch& touch);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    Node& arrow() const { return ui().part("bg"); }
    /// The dot to light next; null when all are lit.
    Node* waitingDot() const { return arrow().childByTag(nextDot_); }
    void light(Node& dot);
    bool finishIfAllLit();

    bool isEnabled_ = true;
    bool isFinished_ = false;
    bool claimAnyTouch_ = true;
    int nextDot_ = 0;
    std::string shuoMing_ = "game_huadong_over";
};

}  // namespace game
