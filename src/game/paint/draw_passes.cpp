/*
 * Blends the target picture into the canvas under the queued brush shapes. Each brush type gives
 * runPass() its own rule for one pixel, and runPass() picks the points and records the changed
 * area in isChanged_ and changed_. The canvas is changed in place, so where shapes overlap, a
 * later one starts from what an earlier one left.
 */
#include "game/paint/draw_passes.h"

namespace game {
namespace {

using engine::Pixel;

template <class Mix>
Pixel mixed(Pixel canvas, Pixel target, Mix mix) {
    // The sums are made in int, as 3 * 255 + 2 * 255 would not fit a byte. Each rule's result lies
    // between its two inputs, so it fits again.
    const auto channel = [&](int from, int to) { return static_cast<std::uint8_t>(mix(from, to)); };
    return {channel(canvas.r, target.r), channel(canvas.g, target.g), channel(canvas.b, target.b),
            channel(canvas.a, target.a)};
}

double squaredDistance(const DrawRect& shape, int x, int y) {
    const double across = x - shape.centerX;
    const double up = y - shape.centerY;
    return across * across + up * up;
}

}  // namespace

PixelBounds DrawImageManager::paintable() const {
    // Empty bounds make runPass() skip every shape, so the missing picture is never read.
    if (!initImage_ || !drawImage_) return {};
    return PixelBounds::of(*initImage_).cutTo(PixelBounds::of(*drawImage_));
}

template <class Rule>
void DrawImageManager::runPass(Rule rule) {
    const PixelBounds picture = paintable();
    const double squaredRadius = static_cast<double>(radius_) * radius_;
    isChanged_ = false;
    changed_ = {};
    for (const DrawRect& shape : drawRects_) {
        const PixelBounds inside = shape.cutTo(picture);
        if (inside.empty()) continue;
        for (int y = inside.bottom; y <= inside.top; ++y) {
            for (int x = inside.left; x <= inside.right; ++x) {
                // The rim itself is left out: with radius 5, the point 3 across and 4 up is
                // exactly 5 away and is skipped.
                if (shape.circle && squaredDistance(shape, x, y) >= squaredRadius) continue;
                rule(shape, x, y);
                isChanged_ = true;
            }
        }
        // Takes the shape's whole box, corners included, which may be more than was written but
        // never less.
        if (isChanged_) changed_ = changed_.joinedWith(inside);
    }
}

void DrawClearManager::drawClearData() {
    runPass([this](const DrawRect&, int x, int y) { drawClearImage(x, y); });
}

void DrawClearManager::drawClearImage(int x, int y) {
    Pixel& pixel = canvasPixel(x, y);
    // A channel at 100 with a target of 200 goes to 140, and to 164 at the next pass.
    pixel = mixed(pixel, targetPixel(x, y), [](int from, int to) { return (3 * from + 2 * to) / 5; });
}

void DrawCoverManager::drawCoverData() {
    runPass([this](const DrawRect& shape, int x, int y) { drawCoverImage(shape, x, y); });
}

void DrawCoverManager::drawCoverImage(const DrawRect& shape, int x, int y) {
    const int distance = static_cast<int>(std::sqrt(squaredDistance(shape, x, y)));
    // With radius 10, a point 3 across and 4 up is 5 away and gets a share of 0.5, so 100 goes to
    // 150 for a target of 200. The max keeps a strip's far ends from a negative share.
    const float share =
        static_cast<float>(std::max(0, getRadius() - distance)) / static_cast<float>(getRadius());
    Pixel& pixel = canvasPixel(x, y);
    pixel = mixed(pixel, targetPixel(x, y), [share](int from, int to) {
        return (1 - share) * static_cast<float>(from) + share * static_cast<float>(to);
    });
}

void DrawCopyManager::drawCopyData() {
    runPass([this](const DrawRect&, int x, int y) { drawCopyImage(x, y); });
}

void DrawCopyManager::drawCopyImage(int x, int y) { canvasPixel(x, y) = targetPixel(x, y); }

}  // namespace game
