/*
 * Works out a node's anchor, scale, size and position, and the space in which its children are
 * placed. Attributes of the node win over what its content suggests, and the parent's space
 * converts between drawing and node coordinates. In the drawing y runs down, in the node it runs
 * up, hence the opposite signs.
 */
#include "scenes/placement.h"

#include "core/words.h"

namespace bake {
namespace {

std::optional<Pair> statedPosition(const Element& node, const Space& parent) {
    const bool inParent = node.has("x") || node.has("y");
    if (inParent && node.has("at")) fail("a node has 'x' and 'y', or 'at', not both");
    // A missing coordinate counts as 0: x="10" alone at density 2 gives 20 0.
    if (inParent)
        return Pair{parseNumber(node.get("x", "0")), parseNumber(node.get("y", "0"))} * parent.density;
    if (node.has("at")) return parent.toNode(parsePair(node.get("at")));
    return std::nullopt;
}

}  // namespace

Placement place(const Element& node, const Content& content, const Space& parent) {
    const double density = content.density.value_or(parent.density);
    Placement placement{.anchor = content.frame ? Pair{0.5, 0.5} : content.anchor};
    if (node.has("anchor")) placement.anchor = parseOneOrTwo(node.get("anchor"));
    // Evens out differing densities: content at 4 in a parent at 2 gets 0.5 for a stated scale of
    // 1.
    placement.scale = parseOneOrTwo(node.get("scale", "1")) * (parent.density / density);
    if (content.frame) placement.size = content.frame->size() * density;
    if (node.has("size")) placement.size = parsePair(node.get("size")) * density;

    // Where the anchor is in the drawing, and how far that is from the node's own 0 0, settles the rest.
    const auto stated = statedPosition(node, parent);
    const auto box = content.frame ? content.frame : content.picture;
    const Pair size = placement.size.value_or(box ? pixelSize(*box, density) : Pair{});
    const Pair toAnchor = placement.anchor * size * Pair{1, -1} * (1 / density);
    if (box) {
        // The lower left corner: a 100 x 50 frame at 0 0 with density 2 has size 200 x 100, so its
        // origin is 0 50.
        const Pair origin = box->centre() + size * Pair{-0.5, 0.5} * (1 / density);
        placement.position = stated.value_or(parent.toNode(origin + toAnchor));
        placement.space = {origin, density};
    } else {
        placement.position = stated.value_or(Pair{});
        // With no box to start from, the origin is found backwards from the position.
        placement.space = {parent.toDrawing(placement.position) - toAnchor, density};
    }
    return placement;
}

}  // namespace bake
