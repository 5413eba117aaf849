#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A box that holds other nodes and can cut them at its edges.
class Layout : public Node {
public:
    void setClipping(bool clipping) { clipping_ = clipping; }

protected:
    void drawTree(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    bool clipping_ = false;
};

}  // namespace engine
