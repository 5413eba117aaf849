/*
 * Turns the steps of a stroke into brush shapes, has them painted onto a canvas and brings the
 * sprite up to date with it. drawImage() sets up brush and pictures, decodeDrawImage() queues the
 * shapes in drawRects_, and paintShapes() runs the pass for the brush type. The changed area
 * gathers in easel_.unshown until refreshSprite() shows it. onDrawBegan() has to open each stroke,
 * or its first step is joined to the end of the one before.
 */
#include "game/paint/draw_manager.h"

#include "engine/render/texture.h"

namespace game {
namespace {

constexpr int kStepsPerRefresh = 3;
/// The hard brush's strips overlap; those of the others must not, as every pass over a pixel counts.
constexpr int kCopyStripHalfThickness = 5;

Vec2 pointOn(const Sprite& sprite, Vec2 world) {
    const Vec2 point = sprite.fromWorld(world);
    return {withinReach(point.x), withinReach(point.y)};
}

Vec2 transposed(Vec2 point) { return {point.y, point.x}; }

}  // namespace

void DrawManager::drawImage(Sprite* sprite, Vec2 worldPoint, std::string_view initFile,
                            std::string_view drawFile, DRAWTYPE type, int radius, bool isAuto) {
    if (!sprite) return;
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(type);
    setInitImage(&getInitImageIcon(initFile));
    setDrawImage(&getDrawImageIcon(drawFile));
    // A new easel has no texture, so its first refresh gives the sprite the whole canvas, not just
    // the changed box.
    if (easel_.sprite != sprite || easel_.canvas != getInitImage()) easel_ = {sprite, getInitImage()};

    decodeDrawImage(pointOn(*sprite, lastPoint_), pointOn(*sprite, worldPoint));
    lastPoint_ = worldPoint;
    paintShapes();

    setDrawLockNum(getDrawLockNum() + 1);
    // If the third step paints nothing, the count runs on and the next step that does paint
    // refreshes.
    if (isChanged_ && getDrawLockNum() >= kStepsPerRefresh) refreshSprite();
}

void DrawManager::onDrawEnd() {
    if (easel_.sprite && !easel_.unshown.empty()) refreshSprite();
}

void DrawManager::drawImageAll(std::string_view initFile, std::string_view fullFile) {
    // Forgetting the texture forces a full refresh at the next stroke; updating only the box
    // painted then would leave the old painting round it.
    if (initImageIcons_.reload(initFile, fullFile) == easel_.canvas) easel_ = {};
}

void DrawManager::decodeDrawImage(Vec2 from, Vec2 to) {
    // Also keeps a radius of 0 from drawCoverImage(), which divides by it.
    if (getRadius() <= 0) return;
    decodePointVector(to);
    if (getIsAuto()) joinWithStrips(from, to);
}

void DrawManager::joinWithStrips(Vec2 from, Vec2 to) {
    // There is a strip at every pixel of the move's longer axis; an upright move is worked out on its side.
    const bool upright = std::abs(wholePixel(to.x - from.x)) <= std::abs(wholePixel(to.y - from.y));
    // On its side, a move from (10, 10) to (14, 30) becomes 20 along and 4 across. Step 5 gives
    // (15, 11), which is turned back to (11, 15).
    const Vec2 start = upright ? transposed(from) : from;
    const Vec2 move = upright ? transposed(to - from) : to - from;
    const int direction = move.x > 0 ? 1 : -1;

    // Only the stretch that can reach the picture is walked, however far away the move begins or ends.
    constexpr int kMargin = kCopyStripHalfThickness + 2;
    const int farEdge = (upright ? paintable().top : paintable().right) + kMargin;
    // The step numbers at which the walk passes the two edges. With a far edge of 106, a start at
    // -500 and a move of 700 to the right, they are 493 and 606, so 114 strips are made instead of
    // 701. A move to the left meets the far edge first, hence the min and max below.
    const int atNearEdge = direction * (-kMargin - wholePixel(start.x));
    const int atFarEdge = direction * (farEdge - wholePixel(start.x));
    const int first = std::max(0, std::min(atNearEdge, atFarEdge));
    const int last = std::min(static_cast<int>(std::abs(move.x)), std::max(atNearEdge, atFarEdge));

    for (int step = first; step <= last; ++step) {
        const auto along = static_cast<float>(direction * step);
        // Step 0 is apart because a move without length would divide 0 by 0.
        const Vec2 point = step == 0 ? start : start + Vec2{along, along * move.y / move.x};
        decodeLineVector(upright ? transposed(point) : point, upright);
    }
}

void DrawManager::decodePointVector(Vec2 point) {
    const auto radius = static_cast<float>(getRadius());
    addShape(point, {radius, radius}, true);
}

// The strip lies across the move: for an upright one, radius 10 gives 21 by 11 pixels with Copy
// and 21 by 1 with the other types.
void DrawManager::decodeLineVector(Vec2 point, bool horizontal) {
    const int halfThickness = getDrawType() == DRAWTYPE::Copy ? kCopyStripHalfThickness : 0;
    const Vec2 reach{static_cast<float>(getRadius()), static_cast<float>(halfThickness)};
    addShape(point, horizontal ? reach : transposed(reach), false);
}

void DrawManager::addShape(Vec2 point, Vec2 reach, bool circle) {
    drawRects_.push_back(
        {PixelBounds::around(point, reach), wholePixel(point.x), wholePixel(point.y), circle});
}

void DrawManager::paintShapes() {
    isChanged_ = false;
    switch (getDrawType()) {
        case DRAWTYPE::Copy: drawCopyData(); break;
        case DRAWTYPE::Cover: drawCoverData(); break;
        case DRAWTYPE::Clear: drawClearData(); break;
    }
    // Shapes left here would be painted again at the next step.
    drawRects_.clear();
    if (isChanged_) easel_.unshown = easel_.unshown.joinedWith(changed_);
}

void DrawManager::refreshSprite() {
    const Image& canvas = *easel_.canvas;
    // A part can be updated only while the sprite still shows the texture made here. If that is
    // gone or has been replaced, the whole canvas is set anew.
    if (const auto texture = easel_.texture.lock(); texture && texture == easel_.sprite->texture()) {
        texture->update(canvas, easel_.unshown.boxIn(canvas));
    } else {
        easel_.sprite->setImage(canvas);
        easel_.texture = easel_.sprite->texture();
    }
    easel_.unshown = {};
    setDrawLockNum(0);
}

}  // namespace game
