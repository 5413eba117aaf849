/*
 * Works out each line's sideways offset once, when it is added, and later draws the line as an
 * untextured quad.
 */
#include "engine/render/line_node.h"

#include "engine/render/renderer.h"

namespace engine {

void LineNode::addLine(Vec2 from, Vec2 to, Tint colour) {
    const Vec2 along = to - from;
    if (along == Vec2{}) return;
    // Turned a quarter and scaled to half the width: along (10, 0) with width 4 gives (0, 2). The
    // zero check above keeps this division sound.
    lines_.push_back({from, to, Vec2{-along.y, along.x} * (lineWidth_ / 2 / along.length()), colour});
}

void LineNode::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    for (const Line& line : lines_) {
        const auto corner = [&](Vec2 place) {
            return Renderer::Corner{toWorld.apply(place), {}, tint * line.colour};
        };
        renderer.draw(nullptr, {corner(line.from - line.side), corner(line.from + line.side),
                                corner(line.to + line.side), corner(line.to - line.side)});
    }
}

}  // namespace engine
