#pragma once

#include <deque>

#include "engine/scene/node.h"

namespace engine {

class Texture;

/// A fading ribbon along the way that the node's position has come. Its colour is the node's.
class MotionStreak : public Node {
public:
    MotionStreak(float fadeSeconds, float leastSegment, float width, std::string_view picture);

    void init() override { setUpdating(true); }
    void update(float seconds) override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    struct Point {
        Vec2 world;
        /// From 1 down to 0.
        float life = 1;
    };

    /// From the ribbon's middle to its edge at a point.
    Vec2 halfWidthAt(size_t index) const;

    float fadeSeconds_;
    float leastSegment_;
    float width_;
    std::shared_ptr<Texture> texture_;
    std::deque<Point> points_;
};

}  // namespace engine
