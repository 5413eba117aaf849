#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/ease.h"

namespace engine {

/// How one property of one node changes over the frames of a timeline.
struct Track {
    enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, Picture, Unknown };
    struct Key {
        float frame;
        std::array<float, 3> numbers;
        std::string picture;
        /// On the way to this key.
        Ease ease;
    };

    /// The way from the root to the node, as places among the children.
    std::vector<int> node;
    Property property = Property::Unknown;
    std::vector<Key> keys;
};

/// Plays from one frame to another, at 60 frames a second times `speed`, on the root of the tracks' nodes.
Action playTracks(std::vector<Track> tracks, float fromFrame, float toFrame, float speed);

}  // namespace engine
