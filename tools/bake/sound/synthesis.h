#pragma once

#include <vector>

#include "audio.h"

namespace bake::sound {

/// A tone or a band of noise that glides through some pitches. Times are in seconds.
struct Sweep {
    enum class Wave { Tone, Noise };

    Wave wave = Wave::Tone;
    std::vector<double> pitches;  ///< Hertz, evenly spread over the length.
    double length = 0;
    double attack = 0;
    double release = 0;
    double decay = 0;      ///< Decibels lost from start to end.
    double focus = 1;      ///< Noise: the band's pitch over its width.
    double overtones = 0;  ///< Tone: the strength of each harmonic against the one below.
    double flutter = 0;    ///< Pulses a second.
};

/// The same `seed` gives the same noise.
Audio synthesize(const Sweep& sweep, unsigned seed);

}  // namespace bake::sound
