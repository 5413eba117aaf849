#pragma once

#include "core/oven.h"
#include "pictures/catalogue.h"
#include "tables/texts.h"

namespace bake {

/// What a scene can refer to, and where its faults go.
struct SceneContext {
    fs::path subtrees;
    const Catalogue& catalogue;
    const Texts& texts;
    Oven& oven;
    Errors& errors;
};

/// The `.csb` file for a scene source. Reports all its faults, and then throws.
std::string compileScene(const fs::path& file, const SceneContext& context);

}  // namespace bake
