/*
 * Computes overlaps of boxes, upright bounds of mapped boxes and inverses of affine maps.
 */
#include "engine/scene/geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(left(), other.left()), std::max(bottom(), other.bottom())};
    const Vec2 high{std::min(right(), other.right()), std::min(top(), other.top())};
    // Boxes that are apart would give negative sides; clamping to 0 makes the result empty, which
    // intersects relies on.
    return {low, {std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)}};
}

Rect Transform::apply(const Rect& box) const {
    const Vec2 across = xAxis * box.size.width;
    const Vec2 up = yAxis * box.size.height;
    // An axis that points backwards moves the low corner: width 10 along (-1, 0) shifts it by -10.
    const Vec2 back{std::min(0.0f, across.x) + std::min(0.0f, up.x),
                    std::min(0.0f, across.y) + std::min(0.0f, up.y)};
    return {apply(box.origin) + back,
            {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)}};
}

Transform Transform::inverse() const {
    constexpr float kFarAway = 1e7f;
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (std::abs(determinant) < 1e-10f) return {{}, {}, {kFarAway, kFarAway}};
    Transform result{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    // Chosen so that the old origin maps back to zero.
    result.origin = -result.applyToDistance(origin);
    return result;
}

}  // namespace engine
