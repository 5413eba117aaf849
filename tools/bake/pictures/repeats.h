#pragma once

#include <string>
#include <vector>

namespace bake {

/// The lines that a manifest line stands for: one for each combination of its `{name:1..8}` and `{name:a,b}`,
/// with `$name` and `${name}` filled in.
std::vector<std::string> expandRepeats(const std::string& line);

}  // namespace bake
