#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The stage's camera: a viewfinder with a zoom slider and a shutter. It zooms its parent, a view with a
/// background and a UI node that holds "ren" and "nan", and leaves it the touches that it does not need.
class ZhaoXiangView : public BaseView {
public:
    /// What the parent hears when the camera is put away.
    static constexpr const char* kClosed = "game_zhaoxiang";

    static std::shared_ptr<ZhaoXiangView> create() { return make<ZhaoXiangView>(); }

    /// Zooming starts from where the two stand now, and they return there afterwards.
    void rememberCouple();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;
    void onEnter() override;

private:
    void slider_event(int percent);
    void dragFocusKnob(Vec2 finger);
    /// 0 is the whole stage; `drop` lowers the couple, so that their faces stay in the picture.
    void zoom(float amount, float drop);
    void takePhoto();
    void putAway();

    BaseView& stage() const { return dynamic_cast<BaseView&>(*parent()); }
    Node& heroine() const { return stage().getUINode()->part("ren"); }
    Node& partner() const { return stage().getUINode()->part("nan"); }

    Vec2 stagePlace_;
    Vec2 heroinePlace_;
    Vec2 partnerPlace_;
    Vec2 lastKnobTouch_;
};

}  // namespace game
