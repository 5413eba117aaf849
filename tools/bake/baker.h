#pragma once

#include <string>
#include <vector>

#include "core/files.h"
#include "pictures/sheet.h"

namespace bake {

/// What a run did.
struct Report {
    int written = 0;
    int removed = 0;
    std::vector<std::string> errors;
};

/// Brings the resource folder up to date with the sources. With shell patterns in `only`, just the outputs
/// that match. A bad source is reported and keeps nothing else from being baked.
Report bakeAssets(const fs::path& assets, const fs::path& resources,
                  const std::vector<std::string>& only = {});

/// Paints recipes that stand in no manifest: one as it is, several (or one that repeats) as a sheet.
Canvas drawRecipes(const fs::path& assets, const std::vector<std::string>& recipes, const SheetStyle& style);

}  // namespace bake
