/*
 * Clears round bites out of a picture kept by its file, then gives the sprite the whole picture
 * again.
 */
#include "game/paint/eat_manager.h"

#include "game/paint/pixel_bounds.h"

namespace game {

void EatManager::onClick(const Touch& touch, int radius, Sprite& sprite) {
    // Has to come first: it sets picture_, which the bounds below read.
    addEatSprtie(sprite);
    const Vec2 centre = sprite.fromWorld(touch.location);
    const auto reach = static_cast<float>(radius);
    const PixelBounds bite = PixelBounds::around(centre, {reach, reach}).cutTo(PixelBounds::of(*picture_));
    for (int y = bite.bottom; y <= bite.top; ++y) {
        for (int x = bite.left; x <= bite.right; ++x) {
            const Vec2 away = Vec2{static_cast<float>(x), static_cast<float>(y)} - centre;
            // The box has corners outside the circle; this test leaves them, and the rim,
            // untouched.
            if (away.length() < reach) onChangeRGB(x, y);
        }
    }
    sprite_->setImage(*picture_);
}

void EatManager::addEatSprtie(Sprite& sprite) {
    sprite_ = sprite;
    addEatImage(sprite.picture());
}

void EatManager::onChangeRGB(int x, int y) {
    if (picture_ && picture_->contains(x, y)) picture_->at(x, y) = {};
}

}  // namespace game
