/*
 * Lets a finger on a selection frame change the item under it, which is the frame's parent.
 * `onTouchBegan` records the item's scale and the finger's angle, and each move works from those
 * starting values rather than from the previous move. The manager holds the current frame and
 * takes it off before putting on another.
 */
#include "game/framework/select_operate.h"

#include <algorithm>

#include "engine/scene/sprite.h"

namespace game {

void SelectOperateNoMoveView::onRun() {
    auto& picture = add<Sprite>(picture_);
    setAnchor(kCentre);
    setSize(picture.size());
    picture.setPosition(size().centre());
}

float SelectOperateNoMoveView::getRotation(Vec2 worldPoint) const {
    const Vec2 arm = fromItem(worldPoint);
    const float anticlockwise = std::atan2(arm.y, arm.x) / radians(1);
    // `atan2` counts anticlockwise from -180 to 180, and this turns it clockwise: 90 becomes 270,
    // and -90 becomes 90.
    return anticlockwise > 0 ? 360 - anticlockwise : -anticlockwise;
}

bool SelectOperateNoMoveView::onTouchBegan(const Touch& touch) {
    startScale_ = item().scale().x;
    startAngle_ = getRotation(touch.location);
    return true;
}

void SelectOperateNoMoveView::onTouchMoved(const Touch& touch) {
    onScale(touch);
    onRotation(touch);
}

void SelectOperateNoMoveView::onScale(const Touch& touch) {
    const Vec2 startTouch = fromItem(touch.start);
    const Vec2 now = fromItem(touch.location);
    // An axis along which the touch began level with the item says nothing about size.
    const Vec2 ratios =
        Size{std::abs(startTouch.x), std::abs(startTouch.y)}.scaleTo({std::abs(now.x), std::abs(now.y)});
    // The axis that grew more decides: from (100, 50) to (150, 50) the ratios are 1.5 and 1, so
    // the item becomes 1.5 times its starting scale, within 0.5 to 2. A touch that began exactly
    // on the item's position leaves the scale alone.
    const float ratio = startTouch == Vec2{} ? 1 : std::max(ratios.x, ratios.y);
    item().setScale(std::clamp(ratio * startScale_, 0.5f, 2.0f));
}

void SelectOperateNoMoveView::onRotation(const Touch& touch) {
    item().setRotation(getRotation(touch.location) - startAngle_);
}

void SelectOperateNoMoveView::onTouchEnded(const Touch& touch) {
    constexpr float kMostTapTravel = 30;
    if (touch.travel() <= kMostTapTravel) removeFromParent();
}

// A touch on the item drags it, and one beside it turns and scales it; the click node remembers
// which until the finger lifts.
bool SelectOperateView::onTouchBegan(const Touch& touch) {
    setClickNode(getIsClickNode(&item(), touch.location) ? &item() : nullptr);
    return SelectOperateNoMoveView::onTouchBegan(touch);
}

void SelectOperateView::onTouchMoved(const Touch& touch) {
    if (getClickNode()) return onMove(touch);
    SelectOperateNoMoveView::onTouchMoved(touch);
}

void SelectOperateView::onMove(const Touch& touch) {
    const Vec2 place = item().worldToParent(touch.location);
    item().setPosition(place);
    if (place.x <= leftBottom_.x || place.x >= rightTop_.x || place.y <= leftBottom_.y ||
        place.y >= rightTop_.y) {
        // Reaching the edge already counts as outside. The item is only hidden here, since the
        // touch is still running on its child; `onTouchEnded` deletes it.
        item().setVisible(false);
    }
}

void SelectOperateView::onTouchEnded(const Touch& touch) {
    // The frame goes with its parent, so nothing more may be done with either after this.
    if (!item().isVisible()) return item().removeFromParent();
    SelectOperateNoMoveView::onTouchEnded(touch);
}

void SelectOperateManager::addSelectOperate(Node& item, Vec2 leftBottom, Vec2 rightTop) {
    const auto frame = make<SelectOperateView>();
    frame->setLeftBottom(leftBottom);
    frame->setRightTop(rightTop);
    putOn(item, frame);
}

void SelectOperateManager::putOn(Node& item, const std::shared_ptr<Node>& frame) {
    removeSelectOperate();
    frame_ = item.addChild(frame);
    // The frame is a child, so this is in the item's own units: an item of 200 by 120 gives a side
    // of 210, and a frame 300 wide is scaled to 0.7.
    const float side = std::max(item.size().width, item.size().height) + 10;
    frame->setPosition(item.size().centre());
    frame->setScale(frame->size().scaleTo({side, side}).x);
}

void SelectOperateManager::removeSelectOperate() {
    if (frame_) frame_->removeFromParent();
    clearSelectOperate();
}

}  // namespace game
