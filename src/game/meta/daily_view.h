#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The stamp card as a pop-up. The latest stamp is pressed on while the player watches.
class DailyView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    void initFlag();
};

}  // namespace game
