package org.stagekit.lib;

/** Tells the game about interstitials. The class's spelling is part of the entry points' names. */
public final class ADInterstialManager {
    private ADInterstialManager() {}

    public static native void onInterstitialSuccess();

    public static native void onInterstitialCloseComplete();
}
