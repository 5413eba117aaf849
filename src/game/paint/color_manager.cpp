/*
 * Flood-fills regions of a drawing in memory and gives the sprite the result. For each fill,
 * onClickColor() takes the colour to be replaced from the tapped pixel, and decodeDrawImage()
 * spreads the new one to neighbours on four sides. Filled pixels carry the alpha kFilled until
 * showFills() has passed the picture on.
 */
#include "game/paint/color_manager.h"

#include "game/paint/pixel_bounds.h"

namespace game {
namespace {

constexpr std::uint8_t kOpaque = 255;
/// The alpha of a pixel that the running fill has coloured.
constexpr std::uint8_t kFilled = 254;
// Only exact black stops a tap; a pixel of (1, 1, 1) can be filled.
constexpr Color kOutline{0, 0, 0};
constexpr Vec2 kAroundTap[] = {{0, 0}, {-10, 0}, {0, 10}, {10, 0}, {0, -10}};
constexpr std::pair<int, int> kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

Color colourOf(Pixel pixel) { return {pixel.r, pixel.g, pixel.b}; }

}  // namespace

void ColorManager::addColorImage(Sprite* sprite, std::string_view file) {
    picture_ = Image::load(file);
    sprite_ = sprite;
}

void ColorManager::drawColor(Vec2 worldPoint, Color colour) {
    if (sprite_ && fillFrom(sprite_->fromWorld(worldPoint), colour)) showFills();
}

void ColorManager::drawCircleColor(Vec2 worldPoint, Color colour) {
    if (!sprite_) return;
    // The marks stay on through all five fills, so a later start in a region that was just filled
    // finds it done and does not walk it again.
    for (const Vec2 offset : kAroundTap) fillFrom(sprite_->fromWorld(worldPoint) + offset, colour);
    showFills();
}

bool ColorManager::onClickColor(int x, int y) {
    if (!picture_.contains(x, y) || colourOf(picture_.at(x, y)) == kOutline) return false;
    seedColour_ = colourOf(picture_.at(x, y));
    return true;
}

void ColorManager::decodeDrawImage(Vec2 point, Color colour) {
    // A list instead of recursion, so a large region cannot exhaust the call stack. The start is
    // not coloured here; a coloured neighbour reaches back to it.
    std::vector<std::pair<int, int>> frontier{{wholePixel(point.x), wholePixel(point.y)}};
    while (!frontier.empty()) {
        const auto [x, y] = frontier.back();
        frontier.pop_back();
        for (const auto& [across, up] : kNeighbours) {
            if (drawImage(x + across, y + up, colour)) frontier.emplace_back(x + across, y + up);
        }
    }
}

bool ColorManager::drawImage(int x, int y, Color colour) {
    if (!picture_.contains(x, y)) return false;
    Pixel& pixel = picture_.at(x, y);
    // The alpha test is what ends a fill whose new colour equals the old one: by colour alone, a
    // red region filled with red would match for ever. It also keeps out pixels that are not fully
    // opaque.
    if (pixel.a != kOpaque || colourOf(pixel) != seedColour_) return false;
    pixel = {colour.r, colour.g, colour.b, kFilled};
    return true;
}

void ColorManager::drawImageEnd() {
    for (Pixel& pixel : picture_.pixels()) {
        if (pixel.a == kFilled) pixel.a = kOpaque;
    }
}

bool ColorManager::fillFrom(Vec2 point, Color colour) {
    if (!onClickColor(wholePixel(point.x), wholePixel(point.y))) return false;
    decodeDrawImage(point, colour);
    return true;
}

void ColorManager::showFills() {
    sprite_->setImage(picture_);
    drawImageEnd();
}

}  // namespace game
