/*
 * Switches screens, at once or behind a curtain, and works out scales for the window. changeScene
 * stores the new number first; both routes then end in loadingCallBack, which reads that number to
 * choose the music, the services and the view. The curtain lives in the effect layer and runs the
 * timed steps itself, so it has to outlive the clean-up that happens behind it.
 */
#include "game/app/screen_manager.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/app/loading_view.h"
#include "game/app/screens.h"
#include "game/core/data_manager.h"
#include "game/core/sound_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/select_operate.h"
#include "game/levels/common/dui_hua_help.h"
#include "game/meta/ping_fen.h"
#include "game/meta/trophy_manager.h"
#include "game/services/sdk_manager.h"
#include "game/services/yin_si_zheng_ce_manager.h"

namespace game {
namespace {

void removeScreen() {
    DuiHuaHelp::stop();
    MainLayer::getInstance().removeAllChildren();
}

void clearBehindCurtain() {
    removeScreen();
    UiLayer::getInstance().removeAllChildren();
    SoundManager::getInstance().stopAllEffect();
    HeadManager::removeClickHead();
    HeadManager::removeMoveHead();
    // Also whatever else the old screen put up while the curtain was falling.
    for (Node* effect : EffectLayer::getInstance().children()) {
        // The curtain has to stay, because the sequence that called this runs on it and has yet to
        // build the next screen.
        if (!dynamic_cast<LoadingView*>(effect)) effect->removeFromParent();
    }
}

}  // namespace

float ScreenManager::getScreenBigScale(Size design) {
    // A window of 1360 by 1815 gives factors of 2 and 1.5 for the 680 by 1210 design. The larger
    // one fills the width and lets the height run over, to 2420.
    return std::max(getScreenFullScaleX(design.width), getScreenFullScaleY(design.height));
}

float ScreenManager::getScreenSmallScale(Size design) {
    // For the same window this picks 1.5, so the full height fits and 1020 of the 1360 in width
    // are used.
    return std::min(getScreenFullScaleX(design.width), getScreenFullScaleY(design.height));
}

float ScreenManager::getScreenNodeScaleX(const Node& node) {
    // Climbs to the root, where the missing parent counts as 1. A node at 0.5 inside a parent at 2
    // gives 1.
    return node.scale().x * (node.parent() ? getScreenNodeScaleX(*node.parent()) : 1);
}

float ScreenManager::getScreenNodeScaleY(const Node& node) {
    return node.scale().y * (node.parent() ? getScreenNodeScaleY(*node.parent()) : 1);
}

void ScreenManager::changeScene(CURRENTSCENE next, bool loading) {
    SDKManager::getInstance().hideBanner();
    SelectOperateManager::getInstance().removeSelectOperate();
    // A new trophy takes the switch over: its pop-up leads to the trophy room instead.
    const bool inGame = currentScene_ != CURRENTSCENE::Logo && currentScene_ != CURRENTSCENE::Home;
    // The trophy check stands last, so it is not asked on the way out of Logo or Home, nor on the
    // way to Trophies. Returning here leaves currentScene_ at the old number.
    if (inGame && next != CURRENTSCENE::Trophies && TrophyManager::getInstance().getIsNewOpenTrophy()) return;
    if (BaseView* leaving = MainLayer::getInstance().getUINode()) {
        leaving->after(0.2f, [leaving] { leaving->onLeaving(); });
    }
    currentScene_ = next;
    ButtonLayer::getInstance().setNextVisible(false, true);
    // This must come before dropCurtain, which puts the curtain into the same layer.
    EffectLayer::getInstance().removeAllChildren();
    if (loading) return dropCurtain();
    removeScreen();
    loadingCallBack();
}

void ScreenManager::dropCurtain() {
    auto& curtain = EffectLayer::getInstance().addChild(make<LoadingView>(), EffectLayer::kCurtainZ);
    // The delays add up to clean-up at 0.3 s, purge at 0.8 s, new screen at 1.3 s and tiles from
    // 1.5 s. The first delay outlasts the 0.2 s after which the old screen gets onLeaving. The
    // purge falls between the two screens, when the old one is gone and the new one is not yet
    // built.
    curtain.run(sequence(delay(0.3f), call(clearBehindCurtain),                       //
                         delay(0.5f), call([] { Engine::current().purgeCaches(); }),  //
                         delay(0.5f), call([this] { loadingCallBack(); }),            //
                         delay(0.2f), call([&curtain] { curtain.onClear(); })));
}

void ScreenManager::loadingCallBack() {
    // Music goes before callServices, which sets the first-home flag that startMusic still has to
    // read as it was.
    startMusic();
    ButtonLayer::getInstance().changeScene();
    callServices();
    MainLayer::getInstance().addUINode(makeScreen(currentScene_));
}

void ScreenManager::startMusic() const {
    if (currentScene_ == CURRENTSCENE::Logo) return;
    SoundManager& sound = SoundManager::getInstance();
    // On the first visit to Home the flag is still false and nothing is stopped. On later switches
    // the music is stopped first, so it is asked for anew.
    if (currentScene_ != CURRENTSCENE::Home || data().getFirstHome()) sound.stopBgSound();
    sound.playBgSound("sound/bg.mp3");
}

void ScreenManager::callServices() const {
    SDKManager& sdk = SDKManager::getInstance();
    switch (currentScene_) {
        case CURRENTSCENE::Logo: sdk.onAllInit(); break;
        case CURRENTSCENE::Home:
            if (!data().getFirstHome()) YinSiZhengCeManager::getInstance().addYinSiHttp();
            data().setFirstHome(true);
            break;
        case CURRENTSCENE::Heroine:
            sdk.showBanner();
            // The interstitial is asked for only when check_add_pingfen answers false, so the two
            // do not come together.
            if (!PingFenManager::getInstance().check_add_pingfen()) sdk.showInterstial();
            break;
        case CURRENTSCENE::Gown:
        case CURRENTSCENE::Tailoring:
        case CURRENTSCENE::Hair:
        case CURRENTSCENE::MakeUp:
            sdk.showBanner();
            sdk.showInterstial();
            break;
        case CURRENTSCENE::Show: sdk.showBanner(); break;
        default: break;
    }
}

}  // namespace game
