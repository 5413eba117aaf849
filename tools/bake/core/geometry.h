#pragma once

#include <cmath>

namespace bake {

/// A point, or a width and a height.
struct Pair {
    double x = 0;
    double y = 0;

    friend Pair operator+(Pair a, Pair b) { return {a.x + b.x, a.y + b.y}; }
    friend Pair operator-(Pair a, Pair b) { return {a.x - b.x, a.y - b.y}; }
    friend Pair operator*(Pair a, Pair b) { return {a.x * b.x, a.y * b.y}; }
    friend Pair operator*(Pair a, double factor) { return {a.x * factor, a.y * factor}; }
};

/// A rectangle of a drawing, y down.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Box around(Pair centre, Pair size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }

    Pair size() const { return {width, height}; }
    Pair centre() const { return {x + width / 2, y + height / 2}; }
    Box grown(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
};

/// The size of a picture that shows `box` at `scale` pixels to the unit.
inline Pair pixelSize(const Box& box, double scale) {
    return {std::round(box.width * scale), std::round(box.height * scale)};
}

}  // namespace bake
