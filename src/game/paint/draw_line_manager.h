#pragma once

#include "engine/render/line_node.h"
#include "game/core/singleton.h"

namespace game {

/// Free-hand lines that follow the finger.
class DrawLineManager : public Singleton<DrawLineManager> {
public:
    /// Adds a fresh layer for the lines to `parent`.
    void addDraw(Node& parent);
    void removeDraw();
    void onDrawBegin(Vec2 worldPoint);
    /// Draws on from where the last line ended.
    void onDrawMove(Vec2 worldPoint, int width, Tint colour);

private:
    Vec2 lastPoint_;
    Ref<LineNode> layer_;
};

}  // namespace game
