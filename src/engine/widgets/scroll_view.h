#pragma once

#include "engine/widgets/layout.h"

namespace engine {

/// A window onto larger content, which follows the finger along one axis, glides on a little after a flick
/// and stops at its ends. It listens to no touches itself: the view that holds it hands them on.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };

    explicit ScrollView(Size viewSize = {}, Direction direction = Direction::Vertical);
    void init() override;

    /// The node to add the content to.
    Node& content() { return part("content"); }
    void setContentSize(Size size);
    Direction direction() const { return direction_; }

    /// Where the content's bottom left corner is. At the least offset its top and its right end show.
    Vec2 offset() { return content().position(); }
    Vec2 minOffset();
    Vec2 maxOffset();
    /// Kept within the least and the greatest offset.
    void setOffset(Vec2 offset);
    void slideTo(Vec2 offset, float seconds);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void update(float seconds) override;

private:
    Vec2 clamped(Vec2 offset);

    Direction direction_;
    bool held_ = false;
    Vec2 movedThisStep_;
    /// Units a step.
    Vec2 speed_;
};

}  // namespace engine
