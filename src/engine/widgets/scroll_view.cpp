/*
 * Moves a content node inside a clipped view. A finger that comes down sets held_ and switches
 * updates on; its moves shift the content at once, while update() turns them into a speed that
 * carries on after release. Both the drag and the glide go through setOffset(), which keeps the
 * content within its ends.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <utility>

#include "engine/actions/actions.h"

namespace engine {

ScrollView::ScrollView(Size viewSize, Direction direction) : direction_(direction) {
    Layout::setSize(viewSize);
    setClipping(true);
}

void ScrollView::init() {
    // Has to come first, as content() looks the node up by this name.
    add().setName("content");
    setContentSize(size());
}

void ScrollView::setContentSize(Size size) {
    content().setSize(size);
    setOffset(offset());
}

// Content smaller than the view stays at its top left.
Vec2 ScrollView::minOffset() {
    // A view 100 high with content 300 high gives y from -200 to 0; content 60 high gives 40 for
    // both ends, which pins it to the top.
    return {std::min(0.0f, size().width - content().size().width), size().height - content().size().height};
}

Vec2 ScrollView::maxOffset() { return {0, std::max(0.0f, minOffset().y)}; }

Vec2 ScrollView::clamped(Vec2 offset) {
    return {std::clamp(offset.x, minOffset().x, maxOffset().x),
            std::clamp(offset.y, minOffset().y, maxOffset().y)};
}

void ScrollView::setOffset(Vec2 offset) {
    content().stopAllActions();
    content().setPosition(clamped(offset));
}

void ScrollView::slideTo(Vec2 offset, float seconds) {
    // A glide still running would call setOffset() on the next step and stop this action.
    speed_ = {};
    content().stopAllActions();
    content().run(moveTo(seconds, clamped(offset)));
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    held_ = isShown() && worldBox().contains(touch.location);
    if (held_) {
        speed_ = movedThisStep_ = {};
        setUpdating(true);
    }
    return held_;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (!held_) return;
    const Vec2 axis = direction_ == Direction::Vertical ? Vec2{0, 1} : Vec2{1, 0};
    movedThisStep_ = (fromWorld(touch.location) - fromWorld(touch.previous)) * axis;
    setOffset(offset() + movedThisStep_);
}

void ScrollView::onTouchEnded(const Touch& /*touch*/) { held_ = false; }

void ScrollView::update(float /*seconds*/) {
    constexpr float kGlide = 0.95f;
    constexpr float kLeastSpeed = 0.5f;
    if (held_) {
        // Taking the movement resets it, so a resting finger halves the speed each step, as from 8
        // to 4 to 2, and a late release hardly glides.
        speed_ = lerp(speed_, std::exchange(movedThisStep_, {}), 0.5f);
    } else if (speed_.length() < kLeastSpeed) {
        setUpdating(false);
    } else {
        setOffset(offset() + speed_);
        speed_ = speed_ * kGlide;
    }
}

}  // namespace engine
