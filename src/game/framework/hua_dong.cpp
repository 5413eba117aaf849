/*
 * Leads the finger along dots whose tags give their order. `nextDot_` holds the tag awaited,
 * `light` moves it on, and a missing dot with that tag means that all are lit. Lifting the finger
 * then finishes the guide, or else `reset` starts it over.
 */
#include "game/framework/hua_dong.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kLayoutFiles[] = {
    "game_ui/csb/jiantou_line.csb",  "game_ui/csb/jiantou_circle.csb",   "game_ui/csb/jiantou_left.csb",
    "game_ui/csb/jiantou_right.csb", "game_ui/csb/jiantou_gou.csb",      "game_ui/csb/jiantou_s.csb",
    "game_ui/csb/s_jiantou.csb",     "game_ui/csb/wanqu_up_jiantou.csb",
};
constexpr float kDotDiameter = 100;
/// An unlit dot cannot be seen, but can still be hit.
constexpr int kUnlit = 1;

}  // namespace

void HuaDong::initWithtag(int layout) {
    removeAllChildren();
    // Numbers outside the enum take the nearest shape: 0 becomes 1 and 12 becomes 8, before 1 is
    // subtracted for the index.
    loadUI(kLayoutFiles[std::clamp<int>(layout, Line, SweepUp) - 1], ALIGNTYPE::None, SCALETYPE::Fit);
    arrow().setOpacity(0);
    arrow().run(fadeIn(0.5f));
    reset();
}

void HuaDong::setShuoMing(std::string_view event) {
    if (!event.empty()) shuoMing_ = event;
}

void HuaDong::reset() {
    for (Node* dot : arrow().children()) {
        dot->stopAllActions();
        dot->setVisible(true);
        dot->setOpacity(kUnlit);
    }
    nextDot_ = 1;
    if (Node* first = waitingDot()) first->run(forever(fadeTo(0.75f, 200), fadeTo(0.75f, 80)));
}

void HuaDong::light(Node& dot) {
    SoundManager::getInstance().playEffect("jindutiao_add.mp3");
    dot.stopAllActions();
    dot.setOpacity(kOpaque);
    // Tags must run from 1 without a gap, as a gap would look like the end.
    nextDot_ = dot.tag() + 1;
}

bool HuaDong::finishIfAllLit() {
    // The flag keeps the closing event from being told twice while the guide fades.
    if (waitingDot() || isFinished_) return false;
    isFinished_ = true;
    clearEvent(true);
    arrow().run(fadeOut(0.5f));
    run(sequence(delay(0.5f), removeSelf()));
    tellParent(shuoMing_);
    return true;
}

bool HuaDong::onTouchBegan(const Touch& touch) {
    return claimAnyTouch_ || getIsClickNode(&arrow(), touch.location);
}

void HuaDong::onTouchMoved(const Touch& touch) {
    if (isEnabled_ && waitingDot()) touchMove(touch.location);
}

void HuaDong::onTouchEnded(const Touch& /*touch*/) {
    if (!isFinished_ && !finishIfAllLit()) reset();
}

bool HuaDong::touchMove(Vec2 worldPoint) {
    Node* dot = waitingDot();
    if (!getIsClickNodeCircle(dot, worldPoint, kDotDiameter)) return finishIfAllLit();
    // Lighting a dot returns false even for the last one; the finish comes from a later call or
    // from lifting the finger.
    light(*dot);
    tellParent("game_huadong_ing");
    return false;
}

// Unlike the overload for a point, it tests the dot's own bounds, not a circle, and tells the
// parent nothing.
bool HuaDong::touchMove(const Touch& touch) {
    Node* dot = waitingDot();
    if (!getIsClickNode(dot, touch.location)) return finishIfAllLit();
    light(*dot);
    return false;
}

void HuaDong::removeAndClean(bool remove) {
    isEnabled_ = false;
    arrow().stopAllActions();
    arrow().run(fadeOut(0.3f));
    if (remove) removeFromParent();
}

}  // namespace game
