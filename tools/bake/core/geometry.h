#pragma once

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

    Pair size() const { return {width, height}; }
    Pair centre() const { return {x + width / 2, y + height / 2}; }
    Box grown(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
};

}  // namespace bake
