#pragma once

#include "engine/widgets/loading_bar.h"
#include "game/framework/drop_view.h"

namespace game {

/// The iron: each move over the creases fades them by one step. When it is put down on a smooth jacket, the
/// parent hears "zhanshi_over". The iron "yundou" is hidden until the parent brings it in.
class KELUGK3ZhanShiView : public DropView {
public:
    /// The iron's nose, as in `tipPoint`.
    static constexpr Vec2 kIronTip{-0.3f, 0.12f};

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;

private:
    Sprite& creases() const { return ui().part<Sprite>("zhezhou"); }
    Node& gauge() const { return ui().part("jdt"); }
    LoadingBar& progress() const { return gauge().part<LoadingBar>("loading"); }
    void smoothOneStep();
};

}  // namespace game
