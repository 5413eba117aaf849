/*
 * Covers the window with one picture, either as a curtain that fades in and later breaks into
 * tiles, or as an opening picture that asks for Home half a second after it appears.
 */
#include "game/app/loading_view.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/screen_manager.h"

namespace game {
namespace {

Sprite& addFullWindowPicture(Node& parent, std::string_view picture) {
    auto& sprite = parent.add<Sprite>(picture);
    sprite.setPosition(windowSize().centre());
    // A picture without a size is scaled as if it measured 680 by 1210, which keeps zero out of
    // the divisions.
    sprite.setScale(ScreenManager::getScreenBigScale(sprite.size().empty() ? kScreenDesign : sprite.size()));
    return sprite;
}

}  // namespace

void LoadingView::init() {
    setName("curtain");
    listenToTouches();
    Sprite& curtain = addFullWindowPicture(*this, "loader/loading.png");
    curtain.setOpacity(0);
    curtain.run(fadeIn(0.5f));
}

void LoadingView::onClear() { run(sequence(fadeOutTiles(1.5f, 8, 8), removeSelf())); }

void LogoView::onRun() {
    addFullWindowPicture(*this, "loader/logo.png");
    after(0.5f, [] { ScreenManager::getInstance().changeScene(CURRENTSCENE::Home, true); });
}

}  // namespace game
