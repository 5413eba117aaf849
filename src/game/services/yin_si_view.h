#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The privacy consent dialog: the only screen until the player has agreed.
class YinSiView : public BaseView {
public:
    /// An answer counts as soon as the finger comes down.
    bool onTouchBegan(const Touch& touch) override;

private:
    void onRun() override;
    void agree();

    Node& panel() const { return ui().part("di"); }

    bool poppedIn_ = false;
};

}  // namespace game
