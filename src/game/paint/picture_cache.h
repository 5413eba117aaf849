#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace game {

/// Pictures in memory, one for each file, that keep what is painted on them. A picture never moves.
class PictureCache {
public:
    /// Loads the file the first time; one that cannot be loaded is an empty picture.
    engine::Image& get(std::string_view file);
    /// Fills the picture known as `file` afresh from `source`. Null when there is no such picture yet.
    const engine::Image* reload(std::string_view file, std::string_view source);

private:
    std::map<std::string, engine::Image, std::less<>> pictures_;
};

}  // namespace game
