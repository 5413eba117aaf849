/*
 * Puts screens and pop-ups on their layers, hides the banner while a full-window pop-up is open,
 * and answers the back key with the exit dialog.
 */
#include "game/app/layers.h"

#include "game/app/game.h"
#include "game/services/sdk_manager.h"
#include "game/services/tui_chu_view.h"

namespace game {

void MainLayer::addUINode(std::shared_ptr<BaseView> screen) {
    if (!screen) return;
    // Comes before the move below, which empties the pointer.
    setUINode(screen.get());
    addChild(std::move(screen));
}

void MainLayer::onKeyReleased(Key key) {
    Node& scene = Engine::current().scene();
    if (key != Key::Back || !hasConsent() || scene.child(TuiChuView::kExitDialog)) return;
    scene.add<TuiChuView>();
}

void UiLayer::addHideBannerUI(std::shared_ptr<Node> popup) {
    addChild(std::move(popup));
    SDKManager::getInstance().hideBanner();
}

void UiLayer::removeHideBannerUI(Node& popup) {
    popup.removeFromParent();
    SDKManager::getInstance().showBanner();
}

}  // namespace game
