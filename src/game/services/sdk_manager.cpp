/*
 * Passes the game's requests to one Java class and turns the Java side's reports into game state.
 * The banner has two flags, wanted and loaded, and changeBanner lays it out once both are set,
 * whichever came first. The flags for a loaded video or interstitial are cleared when the ad is
 * shown and set again when the next is reported. Closed ads are handed on to RewardVideoManager,
 * and the list of installed apps starts the requests for the promotion lists.
 */
#include "game/services/sdk_manager.h"

#include "engine/java/java_bridge.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/text/outside_text.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_helper.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/app_manager.h"
#include "game/services/reward_video_manager.h"
#include "game/services/yin_si_zheng_ce_views.h"

namespace game {
namespace {

JavaBridge& java() { return Engine::current().java(); }

void callJava(const char* method) { java().callVoid(SDKManager::kBridgeClass, method); }

/// A height of 0 hides the strip.
void layOutBanner(int height) {
    // Either sprite may be absent from the scene. The main layer moves up by the same height, and
    // 0 brings it back down.
    for (const char* name : {SDKManager::kBannerStrip, SDKManager::kBannerLabel}) {
        if (Node* sprite = Engine::current().scene().child(name)) sprite->setVisible(height > 0);
    }
    MainLayer::getInstance().setY(static_cast<float>(height));
}

}  // namespace

void SDKManager::showBanner() {
    if (ScreenManager::getInstance().currentScene() < CURRENTSCENE::Gown) return;
    if (data().getBannerClose()) return;
    setBannerVisible(true);
    changeBanner();
    callJava("showBanner");
}

void SDKManager::changeBanner() {
    if (bannerSuccess_ && bannerVisible_) layOutBanner(getBannerHeight());
}

void SDKManager::hideBanner() {
    layOutBanner(0);
    // Only the wish is withdrawn; bannerSuccess_ stays, so the next showBanner can lay out a
    // loaded banner at once.
    setBannerVisible(false);
    callJava("hideBanner");
}

int SDKManager::getBannerHeight() {
    constexpr int kGap = 15;
    const JavaText answer = java().callString(kBridgeClass, "getBannerHeight");
    const int height = answer.answered() ? GameHelper::StringToInt(answer.text) : 0;
    // No answer counts as 0. With the gap the result is at least 15, so layOutBanner does not take
    // it for hiding. An answer of 100 gives 115, and one beyond the window is cut to the window's
    // height before the gap is added.
    return std::clamp(height, 0, static_cast<int>(windowSize().height)) + kGap;
}

bool SDKManager::isRewardVideoLoader() { return RewardVideoManager::getInstance().getRewardVideoSuccess(); }

void SDKManager::showRewardVideo() {
    SoundManager::getInstance().stopBgSoundAD();
    RewardVideoManager::getInstance().setRewardVideoSuccess(false);
    callJava("showRewardVideo");
}

void SDKManager::showInterstial() {
    // A loaded ad serves once, so the locks go off until the next one is reported.
    data().setInterstitialSuccess(false);
    RewardVideoManager::getInstance().setRewardIconVisible(false);
    log::debug("asking for an interstitial");
    callJava("showInterstitial");
}

void SDKManager::showSplash() { callJava("showSplash"); }

void SDKManager::showCommon() { callJava("showCommon"); }

void SDKManager::onCommon() { callJava("onCommon"); }

void SDKManager::onMore() { callJava("onMore"); }

void SDKManager::onApp(std::string_view storeLink) {
    // The link comes from the promotion server: the opener gets only what the game would fetch itself.
    constexpr size_t kMostLogged = 200;
    if (!isWebAddress(storeLink)) {
        return log::warning("a store link was not opened: {}",
                            log::escaped(wholeCharacters(storeLink, kMostLogged)));
    }
    java().callVoid(kBridgeClass, "onApp", storeLink);
}

void SDKManager::getLanguage() {
    const JavaText answer = java().callString(kBridgeClass, "getLanguage");
    if (!answer.answered()) return;
    // The Java side answers with a number that has to match the values of LANGUAGE_TYPE.
    const auto language = static_cast<LANGUAGE_TYPE>(GameHelper::StringToInt(answer.text));
    // `System` would ask again, without end.
    LanguageManager::getInstance().setCurrentLanguage(
        language == LANGUAGE_TYPE::System ? LANGUAGE_TYPE::English : language);
}

void SDKManager::onAllInit() { callJava("onAllInit"); }

void SDKManager::onExit() { callJava("onExit"); }

void SDKManager::onYinSiZhengCe() { Engine::current().scene().add<YinSiZhengCeKuangView>(); }

void SDKManager::onBannerSuccess() {
    if (bannerSuccess_) return;
    setBannerSuccess(true);
    changeBanner();
}

void SDKManager::onBannerClose() {
    layOutBanner(0);
    setBannerVisible(false);
    setBannerSuccess(false);
    data().setBannerClose(true);
}

void SDKManager::onRewardVideoSuccess() { RewardVideoManager::getInstance().setRewardVideoSuccess(true); }

void SDKManager::onRewardVideoClose(bool completed) {
    SoundManager::getInstance().playBgSoundAD();
    RewardVideoManager::getInstance().onRewardVideoClose(completed);
}

void SDKManager::onInterstitialSuccess() {
    // The flag comes first, because setRewardIconVisible reads it and would keep the locks off
    // without it.
    data().setInterstitialSuccess(true);
    RewardVideoManager::getInstance().setRewardIconVisible(true);
}

std::vector<std::string> SDKManager::installedApps(std::string_view names) {
    std::vector<std::string> apps;
    // Returning false ends the walk once the list is full. The text "a,,b" gives a and b.
    DataManager::forEachPiece(names, ",", [&apps](std::string_view name) {
        if (!name.empty()) apps.emplace_back(name);
        return apps.size() < kMostInstalledApps;
    });
    return apps;
}

void SDKManager::onAppList(std::string_view names) {
    data().setAppList(installedApps(names));
    AppManager& apps = AppManager::getInstance();
    apps.addXinAppHttp();
    apps.addHuoBaoAppHttp();
    apps.addTuiChuAppHttp();
}

}  // namespace game
