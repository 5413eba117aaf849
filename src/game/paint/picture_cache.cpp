/*
 * Keeps one picture for each file name, loaded at the first request.
 */
#include "game/paint/picture_cache.h"

namespace game {

engine::Image& PictureCache::get(std::string_view file) {
    if (const auto known = pictures_.find(file); known != pictures_.end()) return known->second;
    return pictures_.emplace(file, engine::Image::load(file)).first->second;
}

const engine::Image* PictureCache::reload(std::string_view file, std::string_view source) {
    const auto known = pictures_.find(file);
    if (known == pictures_.end()) return nullptr;
    // Assigns into the existing entry, so pointers to the picture that others hold stay good and
    // see the new content.
    known->second = engine::Image::load(source);
    return &known->second;
}

}  // namespace game
