#pragma once

#include "engine/scene/sprite.h"
#include "game/framework/base_view.h"

namespace game {

/// How the floating copy of a dragged item looks.
struct DragLook {
    /// Empty for a copy of the item itself.
    std::string picture;
    /// The item stays visible where it is.
    bool keepSource = false;
    float rotation = 0;
    float scaleFactor = 1.2f;
    bool streak = false;
};

/// The base of views on which things are dragged. A copy of the item floats under the finger, above
/// everything, and flies back when the finger lifts; what a drop does is up to the subclass.
///
/// The drag is over, and the drop node null, as soon as the copy is gone: after its flight, or at once when
/// the screen is switched or the view removed.
class DropView : public BaseView {
public:
    /// The point of an ordinary item's copy that counts in a drop: its middle.
    static constexpr Vec2 kItemTip{-0.3f, 0.3f};

    /// The item being dragged.
    Node* getDropNode() const { return dropNode_; }
    void setDropNode(Node* node) { dropNode_ = node; }
    /// Its floating copy. A subclass hides it once the drop has counted.
    Sprite* getDropingView() const { return dropingView_; }
    void setDropingView(Sprite* copy) { dropingView_ = copy; }

    /// Starts dragging the drop node.
    void onDropBegin(const Touch& touch, const DragLook& look = {});
    /// Both do nothing unless the finger holds a copy.
    void onDropMove(const Touch& touch);
    void onDropEnd(const Touch& touch);

    /// The finger holds a copy that can be seen.
    bool isCarrying() const;
    /// Where a carried copy acts: away from the finger by fractions of the size that it is shown at.
    Vec2 tipPoint(const Touch& touch, Vec2 fractions = kItemTip) const;

    /// A lookalike of one node, without its children.
    static std::shared_ptr<Node> addReaderDropView(const Node& node);

private:
    class FloatingCopy;

    FloatingCopy* heldCopy() const;

    Ref<> dropNode_;
    Ref<Sprite> dropingView_;
};

}  // namespace game
