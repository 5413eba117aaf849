package org.stagekit.lib;

/** Tells the game about the banner. */
public final class ADBannerManager {
    private ADBannerManager() {}

    public static native void onBannerSuccess();

    /** The player closed it. */
    public static native void onBannerClose();
}
