/*
 * Declares the native methods through which the Java ad and app list managers report to the game.
 * Each name spells out the Java package, class and method, so a lookup by name fails if either
 * side is renamed alone.
 */
#pragma once

#include <jni.h>

// What the Java layer calls, from any thread. The work is done on the main thread.
extern "C" {
JNIEXPORT void Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoClose(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoCloseComplete(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoSuccess(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADRewardVideoManager_noNetwork(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADRewardVideoManager_isNetwork(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADInterstialManager_onInterstitialSuccess(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADInterstialManager_onInterstitialCloseComplete(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADBannerManager_onBannerSuccess(JNIEnv*, jclass);
JNIEXPORT void Java_org_stagekit_lib_ADBannerManager_onBannerClose(JNIEnv*, jclass);
// The string is a local reference that ends with this call, so its text has to be copied before
// the work moves to the main thread.
JNIEXPORT void Java_org_stagekit_lib_APPListManager_setAppList(JNIEnv* env, jclass, jstring names);
}
