package org.stagekit.lib;

/** Tells the game about rewarded videos. */
public final class ADRewardVideoManager {
    private ADRewardVideoManager() {}

    public static native void onRewardVideoSuccess();

    /** Closed before its end. */
    public static native void onRewardVideoClose();

    /** Watched to its end. */
    public static native void onRewardVideoCloseComplete();

    public static native void noNetwork();

    public static native void isNetwork();
}
