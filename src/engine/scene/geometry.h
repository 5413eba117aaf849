#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

constexpr float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

/// A point, a distance or a pair of factors. y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator*(Vec2 factors) const { return {x * factors.x, y * factors.y}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    float length() const { return std::hypot(x, y); }
};

constexpr Vec2 kCentre{0.5f, 0.5f};

constexpr Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator*(Vec2 factors) const { return {width * factors.x, height * factors.y}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    /// The point at these fractions of the width and the height.
    constexpr Vec2 at(Vec2 fractions) const { return {width * fractions.x, height * fractions.y}; }
    constexpr Vec2 centre() const { return at(kCentre); }
    constexpr bool empty() const { return !(width > 0 && height > 0); }
    /// The factors that make this size the other one; 0 along a side that has no length.
    constexpr Vec2 scaleTo(Size other) const {
        return {width > 0 ? other.width / width : 0, height > 0 ? other.height / height : 0};
    }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 centre() const { return origin + size.centre(); }
    /// The edges count; an empty box holds no point.
    constexpr bool contains(Vec2 p) const {
        return !size.empty() && p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
    }
    Rect intersection(const Rect& other) const;
    bool intersects(const Rect& other) const { return !intersection(other).size.empty(); }
};

/// An affine map: a point goes to origin + xAxis * x + yAxis * y.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 applyToDistance(Vec2 d) const { return xAxis * d.x + yAxis * d.y; }
    constexpr Vec2 apply(Vec2 p) const { return origin + applyToDistance(p); }
    /// The upright box around the mapped corners.
    Rect apply(const Rect& box) const;
    /// First `inner`, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {applyToDistance(inner.xAxis), applyToDistance(inner.yAxis), apply(inner.origin)};
    }
    /// A map that flattens everything has no inverse: every point then comes out far away, hitting nothing.
    Transform inverse() const;
    /// How much the more stretched axis is stretched.
    float zoom() const { return std::fmax(xAxis.length(), yAxis.length()); }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color&) const = default;
};

constexpr Color kWhite{255, 255, 255};

/// Colour and opacity as factors from 0 to 1, which multiply down the tree.
struct Tint {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Tint of(Color color, float alpha = 1) {
        return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, alpha};
    }
    constexpr Tint operator*(const Tint& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Tint faded(float factor) const { return {r, g, b, a * factor}; }
};

}  // namespace engine
