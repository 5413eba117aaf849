/*
 * Assembles the scene and picks the first screen. launch() stores the server address, has onRun()
 * set up search paths, settings, layers and the banner strip, and then looks at the stored
 * consent: with it the splash and the logo scene follow, without it the consent dialog becomes the
 * current screen.
 */
#include "game/app/game.h"

#include <cstdlib>
#include <ctime>

#include "engine/files/resources.h"
#include "engine/scene/sprite.h"
#include "engine/storage/key_value_store.h"
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/local_manager.h"
#include "game/core/skelmo.h"
#include "game/services/sdk_manager.h"
#include "game/services/yin_si_view.h"

namespace game {
namespace {

Sprite& addHiddenSprite(std::string_view picture, std::string_view name, Vec2 anchor, float y) {
    auto& sprite = Engine::current().scene().add<Sprite>(picture);
    sprite.setName(name);
    sprite.setAnchor(anchor);
    sprite.setPosition({windowSize().width / 2, y});
    sprite.setVisible(false);
    return sprite;
}

void addBannerStrip() {
    const auto height = static_cast<float>(SDKManager::getInstance().getBannerHeight());
    Sprite& strip = addHiddenSprite("hei.png", SDKManager::kBannerStrip, {0.5f, 0}, 0);
    strip.setScale(strip.size().scaleTo({windowSize().width, height}));
    // Anchored by its top edge at the strip's height, so the label hangs down into the strip.
    addHiddenSprite("ads.png", SDKManager::kBannerLabel, {0.5f, 1}, height);
}

}  // namespace

void GameMain::onRun() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Files in these folders can then be named without the folder.
    for (const char* folder : {"common", "sound", "particle"})
        Engine::current().resources().addSearchPath(folder);
    LocalManager::getInstance().readLocal();
    SkelmoManager::getInstance();
    Node& scene = Engine::current().scene();
    // The order of adding is the order from back to front.
    scene.addChild(MainLayer::getInstance().shared_from_this());
    scene.addChild(ButtonLayer::getInstance().shared_from_this());
    scene.addChild(EffectLayer::getInstance().shared_from_this());
    scene.addChild(UiLayer::getInstance().shared_from_this());
    addBannerStrip();
}

bool hasConsent() { return Engine::current().store().getBool(kConsentKey); }

void launch(std::string serverUrl) {
    // Set before onRun(), so that whatever is built there can already read it.
    Settings::getInstance().serverUrl = std::move(serverUrl);
    GameMain::onRun();
    if (hasConsent()) {
        SDKManager::getInstance().showSplash();
        ScreenManager::getInstance().changeScene(CURRENTSCENE::Logo, false);
    } else {
        MainLayer::getInstance().addUINode(make<YinSiView>());
    }
}

}  // namespace game
