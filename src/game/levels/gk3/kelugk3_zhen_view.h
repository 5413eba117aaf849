#pragma once

#include "game/framework/drop_view.h"

namespace game {

/// Threading the needle: a hand bobs with the thread, and a tap counts while it is level with the eye. The
/// pop-up then closes and its parent hears "zhen_over".
class KELUGK3ZhenView : public DropView {
public:
    bool onTouchBegan(const Touch& touch) override;

protected:
    void onRun() override;

private:
    /// How far the hand goes to pass the thread through.
    static constexpr float needleX = 530;
    /// Between these heights of the hand the thread is level with the eye.
    static constexpr float tapMinY = 220;
    static constexpr float tapMaxY = 250;

    Node& hand() const { return ui().part("youshou"); }
    void miss();
    void thread();

    bool canTap_ = false;
};

}  // namespace game
