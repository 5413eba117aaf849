#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace bake::sound {

constexpr int kSampleRate = 44100;

/// One instant of stereo sound; 1 is full scale.
struct Frame {
    float left = 0;
    float right = 0;
};

using Audio = std::vector<Frame>;

inline std::size_t framesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

}  // namespace bake::sound
