/*
 * Runs a drag through a floating copy on the effect layer. The drop node must be set before
 * `onDropBegin`, which dereferences it, builds the copy and hides the item unless asked to keep
 * it. `onDropMove` and `onDropEnd` reach the copy through `heldCopy`, so they do nothing once it
 * has been let go. When the copy leaves the scene, its `onExit` shows the item again and clears
 * the view's two references.
 */
#include "game/framework/drop_view.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/render/motion_streak.h"
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/game_helper.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

void setVisibleWithShadow(Node& item, bool visible) {
    item.setVisible(visible);
    if (Node* shadow = BaseView::getYingZi(item)) shadow->setVisible(visible);
}

/// The item's own picture and two levels of its children.
void copyLook(const Node& item, Sprite& copy) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&item)) copy.setTexture(sprite->texture());
    copy.setSize(item.size());
    copy.setScale(item.scale().x);
    for (const Node* child : item.children()) {
        Node& twin = copy.addChild(DropView::addReaderDropView(*child));
        for (const Node* grandchild : child->children())
            twin.addChild(DropView::addReaderDropView(*grandchild));
    }
}

}  // namespace

/// However it leaves the scene, it puts everything back as it was before the drag.
class DropView::FloatingCopy : public Sprite {
public:
    FloatingCopy(DropView& view, Node& source) : view_(view), source_(source) {}

    void init() override {
        setName(EffectLayer::kDragCopy);
        // The finger holds the copy at this point, right of and below its middle. The middle is
        // therefore (0.5 - 0.8, 0.5 - 0.2) = (-0.3, 0.3) of its size away, which is `kItemTip`;
        // change the two together.
        setAnchor({0.8f, 0.2f});
        setUpdating(true);
    }

    bool isHeld() const { return held_; }

    // Needs the copy to be on its layer and placed, because the streak becomes its sibling and
    // starts at its position.
    void addStreak() {
        motionStreak_ =
            parent()->add<MotionStreak>(1.0f, 1.0f, ScreenManager::getScreenSmallScale() * 10, "streak.png");
        motionStreak_->setPosition(position());
    }

    void follow(Vec2 finger) {
        setPosition(worldToParent(finger));
        if (motionStreak_) motionStreak_->setPosition(position());
    }

    void flyBack() {
        letGo();
        // The item's place is read at the lift, so the copy flies to where the item is now.
        // Without an item it fades where it is.
        const Vec2 home = source_ ? worldToParent(source_->worldPosition()) : position();
        run(sequence(together(moveTo(0.3f, home), fadeOut(0.3f)), removeSelf()));
    }

    void update(float /*seconds*/) override {
        // A held copy goes as soon as its item is gone, but one already flying back may finish.
        if (!view_ || !view_->isRunning() || (held_ && !source_)) removeFromParent();
    }

protected:
    void onExit() override {
        letGo();
        if (source_) setVisibleWithShadow(*source_, true);
        if (view_ && view_->getDropingView() == this) {
            view_->setDropingView(nullptr);
            view_->setDropNode(nullptr);
        }
    }

private:
    void letGo() {
        // `flyBack` and `onExit` both come here; the exchange lets `onDropEndAction` run once per
        // copy.
        if (!std::exchange(held_, false)) return;
        ButtonLayer::getInstance().onDropEndAction();
        if (motionStreak_) motionStreak_->removeFromParent();
    }

    Ref<DropView> view_;
    Ref<> source_;
    Ref<> motionStreak_;
    bool held_ = true;
};

void DropView::onDropBegin(const Touch& touch, const DragLook& look) {
    // There is one drag at a time, even with two fingers.
    dropingView_ = nullptr;
    // With `dropingView_` already null, the old copy's `onExit` fails its comparison and leaves
    // the drop node, already set for the new drag, alone.
    EffectLayer::getInstance().removeChild(EffectLayer::kDragCopy);
    ButtonLayer::getInstance().onDropStartAction();
    SoundManager::getInstance().playEffect("drop_music.mp3");

    Node& item = *dropNode_;
    auto& copy = EffectLayer::getInstance().addChild(make<FloatingCopy>(*this, item), EffectLayer::kDragZ);
    dropingView_ = copy;
    if (look.picture.empty()) {
        copyLook(item, copy);
    } else {
        copy.setPicture(look.picture);
    }
    copy.follow(touch.location);
    // Read before the scale is overwritten below. A copied item at 0.5, with a screen scale of 1
    // and a factor of 1.2, is carried at 0.6.
    const Vec2 carriedScale = copy.scale() * (ScreenManager::getScreenSmallScale() * look.scaleFactor);
    // It grows from the size at which the item lay, however fine its picture is.
    copy.setScale(copy.size().scaleTo(item.size()) * item.scale().x);
    copy.setRotation(look.rotation + 30);
    copy.run(together(scaleTo(0.5f, carriedScale, Ease::BackOut), rotateTo(0.5f, look.rotation)));
    if (!look.keepSource) setVisibleWithShadow(item, false);
    if (look.streak) copy.addStreak();
}

// The cast is needed because `setDropingView` takes any sprite. A copy in flight still counts as
// the droping view, but not as held.
DropView::FloatingCopy* DropView::heldCopy() const {
    auto* copy = dynamic_cast<FloatingCopy*>(dropingView_.get());
    return copy && copy->isHeld() ? copy : nullptr;
}

void DropView::onDropMove(const Touch& touch) {
    if (FloatingCopy* copy = heldCopy()) copy->follow(touch.location);
}

void DropView::onDropEnd(const Touch& /*touch*/) {
    if (FloatingCopy* copy = heldCopy()) copy->flyBack();
}

bool DropView::isCarrying() const { return dropNode_ && heldCopy() && dropingView_->isVisible(); }

Vec2 DropView::tipPoint(const Touch& touch, Vec2 fractions) const {
    return touch.location +
           (dropingView_ ? (dropingView_->size() * dropingView_->scale()).at(fractions) : Vec2{});
}

std::shared_ptr<Node> DropView::addReaderDropView(const Node& node) {
    return dynamic_cast<const ParticleSystem*>(&node) ? make<Node>() : GameHelper::copyNode(&node, false);
}

}  // namespace game
