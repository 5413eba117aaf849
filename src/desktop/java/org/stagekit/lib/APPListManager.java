package org.stagekit.lib;

/** Tells the game which apps are installed, which starts its promotion downloads. */
public final class APPListManager {
    private APPListManager() {}

    /** The package names, joined by commas. */
    public static native void setAppList(String packageNames);
}
