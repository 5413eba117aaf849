/*
 * Handles the touches of an edit panel that hangs on its decoration. `onTouchBegan` stores the
 * pressed button or the decoration itself in `clickNode_`, and the later touch methods act on that
 * choice, or do nothing when it is null. Turning runs while a button is held, whereas "ok", "add"
 * and "reduce" act on release. Opening and closing both go through `play`, which shuts out touches
 * for a second.
 */
#include "game/framework/func.h"

#include "engine/actions/actions.h"
#include "engine/files/scene_file.h"
#include "game/core/effect_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kLayoutFile = "game_ui/csb/func.csb";
/// The name of a panel on its decoration, and of the layout in the panel.
constexpr const char* kPanel = "func_node";
constexpr const char* kTurningSound = "jiaoju.mp3";

}  // namespace

void func::init() {
    setName(kPanel);
    addChild(loadScene(kLayoutFile)).setName(kPanel);
    listenToTouches();
    start_anim();
}

void func::play(std::string_view clip, float speed) {
    Node& layout = part(kPanel);
    layout.stopAllActions();
    layout.run(playTimeline(kLayoutFile, clip, speed));
    setTouchEnabled(false);
    layout.after(1, [this] { setTouchEnabled(true); });
}

void func::start_anim() {
    isOpen_ = true;
    play("start_anim", 1);
}

void func::close(float speed) {
    isOpen_ = false;
    play("end_anim", speed);
    SoundManager::getInstance().stopLoopEffect(kTurningSound);
}

void func::openInsteadOfNeighbours() {
    decoration().setZ(1);
    start_anim();
    for (const Node* neighbour : decoration().parent()->children()) {
        auto* panel = neighbour->child<func>(kPanel);
        // `start_anim` has already marked this panel as open, so without the comparison with
        // `this` it would close itself again.
        if (panel && panel != this && panel->isOpen()) panel->end_anim();
    }
}

void func::press(Node& button) {
    button.setScale(1.1f);
    clickNode_ = button;
    if (!button.name().starts_with("turn_")) return;
    // The panel turns against the decoration, and so stays upright.
    const float degrees = button.name() == "turn_left" ? -3 : 3;
    // Both turns must have the same length and opposite angles: 3 degrees each 0.1 seconds is 30
    // degrees a second one way for the decoration and the other way for the panel.
    decoration().run(forever(rotateBy(0.1f, degrees)));
    run(forever(rotateBy(0.1f, -degrees)));
    SoundManager::getInstance().playLoopEffect(kTurningSound);
}

bool func::onTouchBegan(const Touch& touch) {
    clickNode_ = nullptr;
    const bool onDecoration = BaseView::getIsClickNode(&decoration(), touch.location);
    // A closed panel claims only touches on its decoration, and the touch that opens it leaves
    // `clickNode_` null, so it cannot drag. An open panel claims every touch, and one that hits
    // neither button nor decoration closes it.
    if (!isOpen_) {
        if (onDecoration) openInsteadOfNeighbours();
        return onDecoration;
    }
    // Buttons are tried before the decoration, so they win where they overlap it.
    for (const char* name : {"ok", "turn_left", "turn_right", "reduce", "add"}) {
        Node& button = part(kPanel).part("bg").part(name);
        if (!BaseView::getIsClickNode(&button, touch.location)) continue;
        press(button);
        return true;
    }
    decoration().setZ(onDecoration ? 1 : 0);
    if (onDecoration) {
        clickNode_ = decoration();
    } else {
        end_anim();
    }
    return true;
}

void func::onTouchMoved(const Touch& touch) {
    if (!clickNode_ || clickNode_->name() != "zhuangshi") return;
    decoration().setPosition(decoration().worldToParent(touch.location));
    if (BaseView::getIsClickColor(decoration().parent(), targetPicture_, touch.location)) return;
    // The rest of this touch no longer concerns it.
    clickNode_ = nullptr;
    remove_anim();
    EffectManager::playToFlatToInit(decoration(), {1, 1});
    decoration().run(sequence(fadeOut(0.35f), removeSelf()));
}

void func::resize(bool allowed, float factor) {
    SoundManager::getInstance().playEffect(allowed ? "dianji.mp3" : "unuse.mp3");
    if (allowed) decoration().setScale(decoration().scale() * factor);
}

void func::onTouchEnded(const Touch& /*touch*/) {
    // A dragged decoration must not reach the next line, which undoes the button's press and would
    // reset the decoration's own size.
    if (!clickNode_ || clickNode_ == parent()) return;
    clickNode_->setScale(1);
    const std::string& button = clickNode_->name();
    if (button == "ok") {
        decoration().setZ(0);
        end_anim();
        SoundManager::getInstance().playEffect("queren.mp3");
        decoration().run(EffectManager::throb(0.25f));
    } else if (button == "add") {
        // The limit is checked before the step, so the result may pass it: 1.46 is still allowed
        // and becomes 1.61, after which "add" is refused.
        resize(decoration().scale().x <= 1.5f, 1.1f);
    } else if (button == "reduce") {
        resize(decoration().scale().x >= 0.5f, 1 / 1.1f);
    } else {
        // Releasing a turn button ends both endless turns that `press` started.
        decoration().stopAllActions();
        stopAllActions();
        SoundManager::getInstance().stopLoopEffect(kTurningSound);
    }
}

}  // namespace game
