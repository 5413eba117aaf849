package org.stagekit.lib;

/** Everything the game asks of its platform. It calls these on its main thread, so none of them waits. */
public final class StagekitHelper {
    private static final String REVIEW_PAGE = "https://example.com/thimble/reviews";
    private static final String RATING_PAGE = "https://example.com/thimble/rate";
    private static final String MORE_GAMES_PAGE = "https://example.com/games";

    private static final Ads ads = Shell.simulatesAds() ? new SimulatedAds() : new Ads();
    private static final Photos photos = new Photos();

    private StagekitHelper() {}

    /** The player has consented by now, so this is where ads and promotions may begin. */
    public static void onAllInit() {
        ads.load();
        APPListManager.setAppList(""); // No phone app is installed on a desktop.
    }

    public static String getLanguage() {
        return Integer.toString(Languages.ofUser());
    }

    public static void onExit() {
        Shell.quit();
    }

    // The desktop has nothing to draw for these three.
    public static void showSplash() {}
    public static void showBanner() {}
    public static void hideBanner() {}

    public static String getBannerHeight() {
        return Integer.toString(ads.bannerHeight());
    }

    public static void showRewardVideo() {
        ads.showRewardVideo();
    }

    public static void showInterstitial() {
        ads.showInterstitial();
    }

    public static void showCommon() {
        Opener.openLink(REVIEW_PAGE);
    }

    public static void onCommon() {
        Opener.openLink(RATING_PAGE);
    }

    public static void onMore() {
        Opener.openLink(MORE_GAMES_PAGE);
    }

    public static void onApp(String link) {
        Opener.openLink(link);
    }

    public static String getSDPictures() {
        return photos.nextPath();
    }

    public static void savePrintScreen() {
        photos.save();
    }

    public static void sendEmailPrintScreen() {
        photos.mail();
    }
}
