#include "game/services/entry_points.h"

#include "engine/java/jni_bridge.h"
#include "engine/java/main_thread.h"
#include "game/services/sdk_manager.h"

using engine::runOnMainThread;
using game::SDKManager;

void Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoClose(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onRewardVideoClose(false); });
}

void Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoCloseComplete(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onRewardVideoClose(true); });
}

void Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoSuccess(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onRewardVideoSuccess(); });
}

void Java_org_stagekit_lib_ADRewardVideoManager_noNetwork(JNIEnv*, jclass) {}

void Java_org_stagekit_lib_ADRewardVideoManager_isNetwork(JNIEnv*, jclass) {}

void Java_org_stagekit_lib_ADInterstialManager_onInterstitialSuccess(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onInterstitialSuccess(); });
}

void Java_org_stagekit_lib_ADInterstialManager_onInterstitialCloseComplete(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onRewardVideoClose(true); });
}

void Java_org_stagekit_lib_ADBannerManager_onBannerSuccess(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onBannerSuccess(); });
}

void Java_org_stagekit_lib_ADBannerManager_onBannerClose(JNIEnv*, jclass) {
    runOnMainThread([] { SDKManager::getInstance().onBannerClose(); });
}

void Java_org_stagekit_lib_APPListManager_setAppList(JNIEnv* env, jclass, jstring names) {
    // Room for every name that is kept, at any length a package name may have.
    constexpr jsize kMostUnits = SDKManager::kMostInstalledApps * 256;
    runOnMainThread(
        [text = engine::toUtf8(env, names, kMostUnits)] { SDKManager::getInstance().onAppList(text); });
}
