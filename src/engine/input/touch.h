#pragma once

#include "engine/scene/geometry.h"

namespace engine {

/// One finger on the screen, in window coordinates.
struct Touch {
    Vec2 location;
    /// Where the finger was at the event before this one.
    Vec2 previous;
    /// Where it came down.
    Vec2 start;

    /// How far it is from there, along the axis on which it is farther.
    float travel() const { return std::fmax(std::abs(location.x - start.x), std::abs(location.y - start.y)); }
};

enum class Key { Back = 6 };

}  // namespace engine
