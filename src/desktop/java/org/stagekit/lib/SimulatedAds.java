package org.stagekit.lib;

import java.util.Timer;
import java.util.TimerTask;

/** Reports what an ad network would, from a thread of its own, without showing anything. */
final class SimulatedAds extends Ads {
    private static final int BANNER_HEIGHT = 90;
    private static final long LOADING_MILLIS = 300;
    private static final long VIDEO_MILLIS = 1500;
    private static final long INTERSTITIAL_MILLIS = 600;

    private final Timer timer = new Timer("simulated ads", true);

    @Override
    void load() {
        after(LOADING_MILLIS, () -> {
            ADBannerManager.onBannerSuccess();
            // The video comes first: the game shows its locks only if it has one when the interstitial loads.
            ADRewardVideoManager.onRewardVideoSuccess();
            ADInterstialManager.onInterstitialSuccess();
        });
    }

    @Override
    int bannerHeight() {
        return BANNER_HEIGHT;
    }

    @Override
    void showRewardVideo() {
        after(VIDEO_MILLIS, () -> {
            ADRewardVideoManager.onRewardVideoCloseComplete();
            ADRewardVideoManager.onRewardVideoSuccess();
        });
    }

    @Override
    void showInterstitial() {
        after(INTERSTITIAL_MILLIS, ADInterstialManager::onInterstitialCloseComplete);
        after(INTERSTITIAL_MILLIS + LOADING_MILLIS, ADInterstialManager::onInterstitialSuccess);
    }

    private void after(long millis, Runnable report) {
        timer.schedule(new TimerTask() {
            @Override
            public void run() {
                report.run();
            }
        }, millis);
    }
}
