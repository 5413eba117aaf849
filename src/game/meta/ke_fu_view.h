#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The customer-service button in the home screen's top left corner.
class KeFuBtnView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override { return pickClickNode(touch, {"kefu"}) != nullptr; }
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
};

/// The customer-service panel, which says where to write to.
class KeFuView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
};

}  // namespace game
