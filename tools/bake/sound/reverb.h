#pragma once

#include "audio.h"

namespace bake::sound {

/// Puts the sound in a small warm hall and lengthens it by the hall's tail. `amount` is 0 to 1.
void addReverb(Audio& audio, double amount);

}  // namespace bake::sound
