#pragma once

#include "engine/render/grid_node.h"
#include "game/framework/base_view.h"

namespace game {

/// The curtain between two screens. It takes every touch.
class LoadingView : public GridNode {
public:
    void init() override;
    bool onTouchBegan(const Touch&) override { return true; }
    /// Breaks the curtain up into tiles, and removes it.
    void onClear();
};

/// The first screen, which moves on to the home screen by itself.
class LogoView : public BaseView {
protected:
    void onRun() override;
};

}  // namespace game
