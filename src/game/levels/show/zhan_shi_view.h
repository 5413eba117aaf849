#pragma once

#include "game/levels/common/save_face_view.h"

namespace game {

/// The show stage: the couple in all that was made for them, to be placed, lit and photographed.
class PIMSOGAMEZhanShiView : public SaveFaceView {
public:
    /// Slides in the set with this tag, 1 to 4.
    void changeSceneWithTag(int tag);

    using SaveFaceView::callback;
    void callback(const std::string& event) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;

private:
    void castCouple();
    void dressCouple();
    void dressHead();
    void addRateButton();
    void hangLights();
    void bringCoupleOn();
    void bringButtonsOn();
    void nextLightMode();
    void openCamera();
    void showControls(bool shown);

    int backgroundTag_ = 4;
    /// The tag of the lights that are on; 0 until the first tap on the switch.
    int lightMode_ = 0;
    Vec2 lastTouch_;
};

}  // namespace game
