#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A node that holds straight lines of plain colour, given in its own space.
class LineNode : public Node {
public:
    /// The width of the lines that are added from now on.
    void setLineWidth(float width) { lineWidth_ = width; }
    void addLine(Vec2 from, Vec2 to, Tint colour);
    void clear() { lines_.clear(); }

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    struct Line {
        Vec2 from;
        Vec2 to;
        /// From the line's middle to its edge.
        Vec2 side;
        Tint colour;
    };

    float lineWidth_ = 1;
    std::vector<Line> lines_;
};

}  // namespace engine
