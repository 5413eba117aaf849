#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/singleton.h"

namespace game {

/// The game's side of the Java layer: ads, store pages, the device's language, quitting.
/// A call that the Java layer does not offer does nothing.
class SDKManager : public Singleton<SDKManager> {
public:
    static constexpr const char* kBridgeClass = "org/stagekit/lib/StagekitHelper";
    /// The names of the scene's two sprites behind the banner.
    static constexpr const char* kBannerStrip = "banner_bg";
    static constexpr const char* kBannerLabel = "__ads";

    /// Asks for the banner: from level 2 on, and never again once the player has closed it.
    void showBanner();
    /// Shows the strip and lifts the screen above it, if the banner is both wanted and loaded.
    void changeBanner();
    void hideBanner();
    /// In pixels, with a gap above it.
    int getBannerHeight();
    /// The game wants the banner.
    bool getBannerVisible() const { return bannerVisible_; }
    void setBannerVisible(bool visible) { bannerVisible_ = visible; }
    /// A banner is loaded.
    bool getBannerSuccess() const { return bannerSuccess_; }
    void setBannerSuccess(bool loaded) { bannerSuccess_ = loaded; }

    bool isRewardVideoLoader();
    void showRewardVideo();
    void showInterstial();
    void showSplash();

    /// The comment page, the rating page, the maker's page, another app's page.
    void showCommon();
    void onCommon();
    void onMore();
    void onApp(std::string_view storeLink);
    /// Makes the device's language the current one.
    void getLanguage();
    void onAllInit();
    void onExit();
    /// Opens the privacy policy above everything.
    void onYinSiZhengCe();

    // What the Java layer reports.
    void onBannerSuccess();
    void onBannerClose();
    void onRewardVideoSuccess();
    /// A video or an interstitial has closed.
    void onRewardVideoClose(bool completed);
    void onInterstitialSuccess();
    /// The package names of the installed apps, joined by commas.
    void onAppList(std::string_view names);
    /// Far more than any phone holds; the names past it are left out.
    static constexpr size_t kMostInstalledApps = 20'000;
    /// The names in such a text, without empty ones.
    static std::vector<std::string> installedApps(std::string_view names);

private:
    bool bannerVisible_ = false;
    bool bannerSuccess_ = false;
};

}  // namespace game
