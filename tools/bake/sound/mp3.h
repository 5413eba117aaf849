#pragma once

#include <string>

#include "audio.h"

namespace bake::sound {

/// The bytes of an MP3 file whose header tells a player the exact length, so that it loops without a gap.
std::string encodeMp3(const Audio& audio);

}  // namespace bake::sound
