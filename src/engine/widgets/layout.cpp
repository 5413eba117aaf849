/*
 * Draws the node's tree, cut to its own box in world space when clipping is on.
 */
#include "engine/widgets/layout.h"

#include "engine/render/renderer.h"

namespace engine {

void Layout::drawTree(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    if (!clipping_) return Node::drawTree(renderer, toWorld, tint);
    renderer.clipped(toWorld.apply(Rect{{}, size()}), [&] { Node::drawTree(renderer, toWorld, tint); });
}

}  // namespace engine
