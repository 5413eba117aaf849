#pragma once

#include "game/framework/drop_view.h"

namespace game {

/// The pictures of carried tools have this many pixels to the unit, so that they stay sharp on a large
/// window.
inline constexpr float kToolPixelsPerUnit = 2;

/// A tool in the hand: its own picture for that, or without one a copy of it as it lies on the table.
inline DragLook toolInHand(const std::string& picture) {
    DragLook look{.picture = picture};
    if (!picture.empty()) look.scaleFactor /= kToolPixelsPerUnit;
    return look;
}

}  // namespace game
