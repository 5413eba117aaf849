/*
 * Records a trail of world positions that age with each update, and draws it as a strip of quads
 * between neighbouring points.
 */
#include "engine/render/motion_streak.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {

MotionStreak::MotionStreak(float fadeSeconds, float leastSegment, float width, std::string_view picture)
    : fadeSeconds_(fadeSeconds),
      leastSegment_(leastSegment),
      width_(width),
      texture_(Engine::current().textures().get(picture)) {}

void MotionStreak::update(float seconds) {
    for (Point& point : points_) point.life -= seconds / fadeSeconds_;
    while (!points_.empty() && points_.front().life <= 0) points_.pop_front();
    const Vec2 now = worldPosition();
    // A node that moves less than the least segment adds no point, though the old ones go on
    // fading.
    if (points_.empty() || (now - points_.back().world).length() >= leastSegment_) points_.push_back({now});
}

// The direction at a point runs from the one before it to the one after, or from the point itself
// at either end. Quads that meet at a point thus share its two corners and leave no gap.
Vec2 MotionStreak::halfWidthAt(size_t index) const {
    const Vec2 along =
        points_[std::min(index + 1, points_.size() - 1)].world - points_[index == 0 ? 0 : index - 1].world;
    return along == Vec2{} ? Vec2{} : Vec2{-along.y, along.x} * (width_ / 2 / along.length());
}

void MotionStreak::draw(Renderer& renderer, const Transform& /*toWorld*/, const Tint& tint) {
    const auto corner = [&](size_t index, float side) {
        const Point& point = points_[index];
        return Renderer::Corner{
            point.world + halfWidthAt(index) * side, {(1 + side) / 2, point.life}, tint.faded(point.life)};
    };
    // Starts at the second point, so a trail of one point or none draws nothing.
    for (size_t index = 1; index < points_.size(); ++index) {
        renderer.draw(texture_.get(),
                      {corner(index - 1, -1), corner(index - 1, 1), corner(index, 1), corner(index, -1)});
    }
}

}  // namespace engine
