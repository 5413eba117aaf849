#pragma once

#include "game/framework/base_view.h"

namespace game {

/// Takes a photo with a flash and shows it on a mount, to be kept, mailed or put away.
class PrintScreenView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;
    void onExit() override;
    std::optional<int> touchPriority() const override { return TouchPriority::kScreenshot; }

private:
    void addBackdrop();
    void mountPhoto();
    void keepButtonsRound();
    void close();
    void leave();

    bool closing_ = false;
};

}  // namespace game
