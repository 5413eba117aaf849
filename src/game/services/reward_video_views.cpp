/*
 * Builds the small views around an ad: the lock badge, the spinner shown while a video opens, and
 * the notice of a failure, which closes on its ok button.
 */
#include "game/services/reward_video_views.h"

#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/language_manager.h"

namespace game {

void RewardVideoLockView::addLockPng(bool coin) {
    const bool chinese = LanguageManager::getInstance().getCurrentLanguage() == LANGUAGE_TYPE::Chinese;
    const char* adSign = chinese ? "lock_adZ.png" : "lock_ad.png";
    add<Sprite>(coin ? "lock_coin.png" : adSign);
}

void RewardVideoLoadingView::onRun() {
    addGrayLayer();
    auto& spinner = add<Sprite>("rewardvideo/video_loading.png");
    spinner.setPosition(windowSize().centre());
    spinner.setScale(ScreenManager::getScreenBigScale(kPopupDesign));
    spinner.run(EffectManager::spin(2));
}

void RewardVideoFailView::onRun() {
    addGrayLayer();
    loadUI("rewardvideo/videofail.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
}

bool RewardVideoFailView::onTouchBegan(const Touch& touch) {
    // Only ok is remembered as pressed, for onTouchEnded to act on; any other touch is still
    // taken, so it does not go on to what lies beneath.
    pickClickNode(touch, {"ok"});
    return true;
}

void RewardVideoFailView::onTouchEnded(const Touch& /*touch*/) {
    if (getClickNode()) removeFromParent();
}

}  // namespace game
