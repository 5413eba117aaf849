/*
 * Draws a stroke as short lines on one layer: onDrawBegin() keeps the starting point, and each
 * onDrawMove() draws from the kept point to the new one, which it then keeps. Without a layer both
 * do nothing.
 */
#include "game/paint/draw_line_manager.h"

namespace game {

void DrawLineManager::addDraw(Node& parent) {
    layer_ = parent.add<LineNode>();
    layer_->setLineWidth(2);
}

void DrawLineManager::removeDraw() {
    if (!layer_) return;
    layer_->clear();
    layer_->removeFromParent();
    layer_ = nullptr;
}

void DrawLineManager::onDrawBegin(Vec2 worldPoint) {
    if (layer_) lastPoint_ = layer_->worldToParent(worldPoint);
}

void DrawLineManager::onDrawMove(Vec2 worldPoint, int width, Tint colour) {
    if (!layer_) return;
    const Vec2 point = layer_->worldToParent(worldPoint);
    layer_->setLineWidth(static_cast<float>(width));
    layer_->addLine(lastPoint_, point, colour);
    lastPoint_ = point;
}

}  // namespace game
