#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/files.h"
#include "instruments.h"
#include "synthesis.h"

namespace bake::sound {

/// One line of a recipe: something that sounds, and its place in the mix. Times are in seconds.
struct Layer {
    std::variant<Part, Sweep> source;
    double start = 0;
    double gain = 0;  ///< Decibels against the other layers, which all begin equally loud.
    double pan = 0;
    int repeat = 1;
    double every = 0;
};

/// How one sound file is made.
struct Recipe {
    std::string output;
    Location origin;
    std::string text;  ///< All that was written for it, with phrases spelled out.
    double tempo = 60;
    double beatsInBar = 0;  ///< 0: bar lines are not checked.
    double loudness = -19;
    double reverb = 0;
    double loopSeconds = 0;  ///< 0: played once.
    std::vector<Layer> layers;
};

/// Reads a `.sounds` file. Throws `SourceError`.
std::vector<Recipe> readRecipes(const fs::path& file);

}  // namespace bake::sound
