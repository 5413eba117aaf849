package org.stagekit.lib;

/** The desktop program that this virtual machine is embedded in. It registers the native methods. */
final class Shell {
    private Shell() {}

    /** Makes the entry points that the game's library exports known to the virtual machine. */
    static void loadGame(String library) {
        System.load(library);
    }

    static boolean simulatesAds() {
        return Boolean.getBoolean("thimble.simulatedAds");
    }

    /** An environment variable; the empty text when it is not set. */
    static String variable(String name) {
        String value = System.getenv(name);
        return value == null ? "" : value;
    }

    /** Ends the game's main loop. */
    static native void quit();

    static native void debug(String line);

    static native void warn(String line);
}
