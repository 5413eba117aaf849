#pragma once

#include <optional>

#include "core/geometry.h"
#include "scenes/element.h"

namespace bake {

/// How a drawing (y down) lies in a node's own coordinates (y up).
struct Space {
    Pair origin;         ///< The drawing's point at the node's 0 0.
    double density = 1;  ///< The node's pixels to one unit of the drawing.

    Pair toNode(Pair drawn) const { return Pair{drawn.x - origin.x, origin.y - drawn.y} * density; }
    Pair toDrawing(Pair point) const { return origin + Pair{point.x, -point.y} * (1 / density); }
};

/// What a node shows, as far as its place depends on it.
struct Content {
    Pair anchor;
    std::optional<Box> picture;
    std::optional<Box> frame;
    std::optional<double> density;  ///< None for a node that draws nothing, and so keeps its parent's.
};

/// A node's geometry as the engine wants it, and the space that it hands to its children.
struct Placement {
    Pair position;
    Pair anchor;
    Pair scale{1, 1};
    std::optional<Pair> size;
    Space space;
};

Placement place(const Element& node, const Content& content, const Space& parent);

}  // namespace bake
