/*
 * Runs the photo pop-up from the shutter sound to the slide out. onRun loads the layout, then
 * captures the game and mounts the picture in it. A touch picks a button when it begins and acts
 * on it when it ends: mail and album go to PrintScreenManager, while closing plays an exit before
 * the view is removed and the screen below is told. The effect layer is hidden meanwhile and shown
 * again in onExit.
 */
#include "game/core/print_screen_view.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/actions/actions.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/print_screen_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kBackdrop = "__bg";

/// One of two ways out to the right: tilted like a card that is picked up, or after a run-up.
Action randomExit() {
    const Vec2 away{windowSize().width, 0};
    if (std::rand() % 2 == 0) return sequence(EffectManager::whoosh(), moveBy(1, away, Ease::BackIn));
    return sequence(together(rotateBy(0.25f, -15, Ease::out(3)), scaleBy(0.25f, 0.8f, Ease::out(3))),
                    delay(0.1f), EffectManager::whoosh(), moveBy(1, away));
}

}  // namespace

void PrintScreenView::onRun() {
    EffectManager::addPrintScreen();
    after(0.2f, [] { EffectLayer::getInstance().setVisible(false); });
    SoundManager::getInstance().playEffect("printscreen/xiangji.mp3");
    addBackdrop();
    loadUI("printscreen/printscreen.csb", ALIGNTYPE::Centre, SCALETYPE::Stretch, kPopupDesign);
    mountPhoto();
    keepButtonsRound();
}

void PrintScreenView::onExit() { EffectLayer::getInstance().setVisible(true); }

void PrintScreenView::addBackdrop() {
    auto& backdrop = add<Sprite>("printscreen/printscreen_alpha_bg.png");
    backdrop.setName(kBackdrop);
    backdrop.setScale(ScreenManager::getScreenBigScale(kPopupDesign));
    backdrop.setPosition(windowSize().centre());
}

void PrintScreenView::mountPhoto() {
    Node& holder = ui().part("png");
    const Node& frame = ui().part("core");
    Node& photo = holder.addChild(PrintScreenManager::getInstance().printScreen());
    photo.setPosition(holder.size().centre());
    // The photo is as large as the window and is fitted to the frame as shown. With a window of
    // 1000 by 500 and a frame of 800 by 400 at scale 0.5, the target is 400 by 200 and the scale
    // 0.4.
    photo.setScale(windowSize().scaleTo(frame.size() * frame.scale()));
}

void PrintScreenView::keepButtonsRound() {
    // The layout is stretched by a different factor on each axis, which would distort the buttons.
    // At a stretch of (1.5, 1.2) a button gets (0.8, 1), so it shows at 1.2 both ways.
    const Vec2 stretch = ui().scale();
    const float least = std::min(stretch.x, stretch.y);
    for (const char* button : {"close", "email", "photo"})
        ui().part(button).setScale({least / stretch.x, least / stretch.y});
}

bool PrintScreenView::onTouchBegan(const Touch& touch) {
    pickClickNode(touch, {"close", "email", "photo"});
    // True also when no button was hit; onTouchEnded then finds no node and does nothing.
    return true;
}

void PrintScreenView::onTouchEnded(const Touch& /*touch*/) {
    Node* button = getClickNode();
    if (!button) return;
    if (button->name() == "close") return close();
    if (button->name() == "email") return PrintScreenManager::getInstance().sendEmailPrintScreen();
    PrintScreenManager::getInstance().savePrintScreen();
}

void PrintScreenView::close() {
    // A second tap during the exit stops here, otherwise leave would run twice.
    if (std::exchange(closing_, true)) return;
    part(kBackdrop).run(fadeOut(0.15f));
    ui().run(sequence(randomExit(), call([this] { leave(); })));
}

void PrintScreenView::leave() {
    UiLayer::getInstance().removeHideBannerUI(*this);
    if (BaseView* screen = MainLayer::getInstance().getUINode()) screen->callback("game_system_jietu");
}

}  // namespace game
