#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/words.h"

namespace bake {

/// Colours as drawn, and what each becomes.
using Recolouring = std::map<Colour, Colour>;

/// Groups of one drawing; the whole drawing if none is named.
struct Selection {
    fs::path drawing;
    std::vector<std::string> groups;
};

/// One layer of a picture.
struct Layer {
    std::optional<Selection> ink;
    std::optional<Box> box;  ///< Without one: the ink's if `autoBox`, else that of the layer before.
    bool autoBox = false;
    Recolouring recolouring;
    std::vector<std::string> hidden;
    std::optional<Selection> mask;
    std::optional<Selection> erase;
    double inset = 0;
    Pair offset;
    double opacity = 1;
    std::optional<Colour> fill;
    bool flip = false;
    double rotation = 0;
};

/// How one picture is put together.
struct Recipe {
    double scale = 1;
    std::optional<Pair> size;
    std::vector<Layer> layers;
    /// The recipe in words, with the values of its boxes and palettes: it differs whenever the recipe does.
    std::string description;
};

}  // namespace bake
