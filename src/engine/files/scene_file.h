#pragma once

#include "engine/scene/node.h"

/// Scene files (".csb"): a node tree and a timeline. docs/assets.md describes them.
namespace engine {

/// The file's node tree. A missing or broken file is reported and gives an empty node.
std::shared_ptr<Node> loadScene(std::string_view file);
/// The same from the contents of such a file; `name` is what a fault is reported under.
std::shared_ptr<Node> parseScene(std::string_view contents, std::string_view name);

/// Plays the file's timeline once, or one named clip of it, on the root of the file's tree.
Action playTimeline(std::string_view file, std::string_view clip = {}, float speed = 1);

}  // namespace engine
