/*
 * Plays the camera over the stage, its parent, by scaling and shifting the stage's own nodes. The
 * slider's percentage becomes a zoom amount that enlarges background and couple, lowers the couple
 * and draws the two together. Each step is reckoned from the places recorded in onEnter or
 * rememberCouple, not from the step before, so these must be taken before the first zoom. Putting
 * the camera away undoes the zoom, tells the parent and removes the view.
 */
#include "game/levels/show/zhao_xiang_view.h"

#include <algorithm>

#include "engine/widgets/slider.h"
#include "game/app/button_layer.h"
#include "game/app/screen_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

/// At full zoom the couple is lowered by this much of the window's height,
constexpr float kDrop = 0.35f;
/// and each of them steps towards the other by this much of its width.
constexpr float kStepCloser = 0.035f;

void playLens() { SoundManager::getInstance().playTimeEffect("jiaoju.mp3", 0.3f); }

}  // namespace

void ZhaoXiangView::onRun() {
    loadUI("q_csb/zhaoxiang_ui.csb", ALIGNTYPE::Bottom, SCALETYPE::FitWidth);
    Node& panel = addChild(ReaderManager::getNodeFromStudio("q_csb/zhaoxiang_slider.csb", ALIGNTYPE::Bottom,
                                                            SCALETYPE::FitWidth));
    panel.setName("slider_view");
    auto& slider = panel.part<Slider>("slider");
    // Set before the listener is attached, so that this cannot start a zoom.
    slider.setPercent(0);
    slider.setOnChange([this](int percent) { slider_event(percent); });
}

void ZhaoXiangView::onEnter() {
    Node& corners = ui().part("upper_corners");
    corners.setY(corners.worldToParent({0, Engine::current().safeArea().top()}).y);
    stagePlace_ = stage().getUINode()->position();
    rememberCouple();
}

void ZhaoXiangView::rememberCouple() {
    heroinePlace_ = heroine().position();
    partnerPlace_ = partner().position();
}

// At 50 percent the amount is 0.5: the couple sinks by 0.5 * 0.35 = 0.175 of the height, and each
// steps 0.0175 of the width inwards.
void ZhaoXiangView::slider_event(int percent) {
    playLens();
    const float amount = static_cast<float>(percent) / 100;
    const Size window = ScreenManager::getScreenDesignSize();
    zoom(amount, amount * window.height * kDrop);
    const float step = amount * window.width * kStepCloser;
    // Only x is set, which leaves y free to show in putAway whether a figure is being carried.
    heroine().setX(heroinePlace_.x + step);
    partner().setX(partnerPlace_.x - step);
}

// The amount is added to the normal scales, so 0 restores them and 1 turns a scale of 0.8 into
// 1.8. The background grows but is not lowered.
void ZhaoXiangView::zoom(float amount, float drop) {
    stage().getUIBgNode()->setScale(ScreenManager::getScreenBigScale() + amount);
    stage().getUINode()->setScale(ScreenManager::getScreenSmallScale() + amount);
    stage().getUINode()->setY(stagePlace_.y - drop);
}

bool ZhaoXiangView::onTouchBegan(const Touch& touch) {
    // Any touch off the two buttons is refused, which leaves it to the stage, where the couple can
    // still be dragged.
    return pickClickNode(touch, {"zhaoxiang", "cancel"}) != nullptr;
}

void ZhaoXiangView::onTouchMoved(const Touch& touch) {
    const Node* held = getClickNode();
    if (held && held->name() == "image") dragFocusKnob(held->worldToParent(touch.location));
}

void ZhaoXiangView::dragFocusKnob(Vec2 finger) {
    constexpr float kTravel = 116;
    Node& knob = ui().part("panel/jiaoju");
    knob.setY(std::clamp(knob.position().y + finger.y - lastKnobTouch_.y, -kTravel, 0.0f));
    lastKnobTouch_ = finger;
    playLens();
    const float amount = knob.position().y / -100;
    zoom(amount, amount * windowSize().height * kDrop);
}

void ZhaoXiangView::onTouchEnded(const Touch& /*touch*/) {
    const Node* button = getClickNode();
    if (!button) return;
    if (button->name() == "zhaoxiang") return takePhoto();
    SoundManager::getInstance().playClickTool();
    after(0.1f, [this] { putAway(); });
}

void ZhaoXiangView::takePhoto() {
    tellParent("game_onSave_start");
    // Nobody is caught blinking.
    for (Node* figure : {&heroine(), &partner()}) figure->part("biyan").setVisible(false);
    // The viewfinder and slider are hidden just for the saving, to keep them out of the picture.
    setVisible(false);
    ButtonLayer::getInstance().onSave(nullptr);
    setVisible(true);
    tellParent("game_onSave_end");
}

void ZhaoXiangView::putAway() {
    // Not while a finger is carrying one of them elsewhere.
    if (heroine().position().y == heroinePlace_.y && partner().position().y == partnerPlace_.y) {
        heroine().setPosition(heroinePlace_);
        partner().setPosition(partnerPlace_);
    }
    zoom(0, 0);
    tellParent(kClosed);
    // Comes last, because zoom and tellParent both need the parent.
    removeFromParent();
}

}  // namespace game
