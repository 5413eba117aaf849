#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"

namespace game {

/// Brings a coordinate into the range in which a float still tells one pixel from the next.
inline float withinReach(float coordinate) {
    constexpr float kReach = 1 << 23;
    return std::isnan(coordinate) ? -kReach : std::clamp(coordinate, -kReach, kReach);
}

/// The pixel that a coordinate falls in, cut toward zero. Any float will do.
inline int wholePixel(float coordinate) { return static_cast<int>(withinReach(coordinate)); }

/// Columns and rows of a picture, both ends included; y counts up from its bottom row.
struct PixelBounds {
    int left = 0;
    int right = -1;
    int bottom = 0;
    int top = -1;

    static PixelBounds of(const engine::Image& picture) {
        return {0, picture.width() - 1, 0, picture.height() - 1};
    }
    static PixelBounds around(engine::Vec2 point, engine::Vec2 reach) {
        return {wholePixel(point.x - reach.x), wholePixel(point.x + reach.x), wholePixel(point.y - reach.y),
                wholePixel(point.y + reach.y)};
    }

    bool empty() const { return left > right || bottom > top; }
    PixelBounds cutTo(const PixelBounds& other) const {
        return {std::max(left, other.left), std::min(right, other.right), std::max(bottom, other.bottom),
                std::min(top, other.top)};
    }
    PixelBounds joinedWith(const PixelBounds& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        return {std::min(left, other.left), std::max(right, other.right), std::min(bottom, other.bottom),
                std::max(top, other.top)};
    }
    /// The same pixels with the rows counted from the top of the picture.
    engine::PixelBox boxIn(const engine::Image& picture) const {
        return {left, picture.height() - 1 - top, right - left + 1, top - bottom + 1};
    }
};

}  // namespace game
