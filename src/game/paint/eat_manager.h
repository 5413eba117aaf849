#pragma once

#include "engine/scene/sprite.h"
#include "game/core/singleton.h"
#include "game/paint/picture_cache.h"

namespace game {

/// Takes round bites out of a sprite's picture. The bites stay, by the picture's file, until they are
/// cleared.
class EatManager : public Singleton<EatManager> {
public:
    /// One bite at the finger, shown at once.
    void onClick(const Touch& touch, int radius, Sprite& sprite);
    /// Makes a picture whole again. A sprite that shows it changes only at its next bite.
    void clearDrawImage(std::string_view file) { pictures_.reload(file, file); }

    /// Works on the picture that a sprite was made from.
    void addEatSprtie(Sprite& sprite);
    void addEatImage(std::string_view file) { picture_ = &getInitImageIcon(file); }
    Image& getInitImageIcon(std::string_view file) { return pictures_.get(file); }
    /// Makes one pixel of the working picture transparent.
    void onChangeRGB(int x, int y);

private:
    Image* picture_ = nullptr;
    Ref<Sprite> sprite_;
    PictureCache pictures_;
};

}  // namespace game
