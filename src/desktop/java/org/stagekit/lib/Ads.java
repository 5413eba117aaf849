package org.stagekit.lib;

/** An ad network that never has an ad, which leaves every item of the game open. */
class Ads {
    void load() {}

    int bannerHeight() {
        return 0;
    }

    void showRewardVideo() {}

    void showInterstitial() {}
}
