#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace engine {

/// What a particle file says; docs/assets.md explains each value.
struct ParticleRecipe {
    struct Range {
        float least = 0;
        float most = 0;
    };

    /// A missing or broken file is reported and gives a recipe that emits nothing.
    static ParticleRecipe load(std::string_view file);

    std::vector<std::string> textures;
    std::vector<Color> colors;
    float duration = 0;
    float burst = 0;
    float rate = 0;
    Range life{1, 1};
    Vec2 area;
    Range ring;
    Range angle{0, 360};
    Range speed;
    Vec2 gravity;
    float drag = 0;
    Range size{32, 32};
    float grow = 1;
    Range rotation;
    Range spin;
    Range sway;
    Range flutter;
    float fadeIn = 0.1f;
    float fadeOut = 0.4f;
    float opacity = 1;
    bool additive = false;
    bool attached = false;
};

}  // namespace engine
