#pragma once

#include "audio.h"
#include "recipe.h"

namespace bake::sound {

/// The finished sound: layers mixed, room added, looped or trimmed, and brought to its loudness.
/// Throws `std::runtime_error`.
Audio mixDown(const Recipe& recipe);

}  // namespace bake::sound
