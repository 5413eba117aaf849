#pragma once

#include <array>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/render/image.h"
#include "game/core/singleton.h"

namespace game {

/// One promoted app.
struct APP_TYPE {
    int app_id = 0;
    std::string app_name;
    /// The store page. What follows its first "=" is the package name.
    std::string app_link;
    /// The address of the icon.
    std::string app_image;
    std::string ac_image2;
    std::string ac_image1;
    /// Null until the icon has been downloaded; empty when it is of no use or can never come.
    std::shared_ptr<const Image> image;
};

/// How a list or an icon that failed is asked for again: after 1, 2, 4 ... seconds, and at least once a
/// minute.
inline const Backoff kPromotionRetry{1, 60};

/// Where one of the server's lists stands in this run.
enum class ListState {
    /// Not asked for yet, on its way, or to be asked again after a failure that may pass.
    Waiting,
    /// It came with apps. They and their order stay as they are.
    Loaded,
    /// It failed in a way that asking again would only repeat, or came without a single app: it is not asked
    /// for again in this run, and the pages show it as a list of no apps.
    WillNotCome,
};

/// One of the server's lists.
struct AppList {
    /// The number that the server knows it by.
    int type;
    /// What the tags of its requests are made from.
    std::string name;
    ListState state = ListState::Waiting;
    std::vector<APP_TYPE> apps;
    Backoff retry = kPromotionRetry;

    bool loaded() const { return state == ListState::Loaded; }
    /// Nothing more is to come of it: a page shows what it holds, and waits no longer.
    bool isSettled() const { return state != ListState::Waiting; }
    int count() const { return static_cast<int>(apps.size()); }
};

/// Fetches the lists of the maker's other apps and their icons, and keeps them in memory for the run.
class AppManager : public Singleton<AppManager> {
public:
    /// What `getNotGoodIndex` answers when all badges are far enough apart.
    static constexpr int kAllGood = 666;
    static constexpr int kBadgeRows = 6;
    /// Of a longer list only the beginning is kept.
    static constexpr int kMostApps = 200;

    /// For the exit dialog; the new apps; the hot apps.
    const AppList& tuiChuApps() const { return tuiChuApps_; }
    const AppList& xinApps() const { return xinApps_; }
    const AppList& huoBaoApps() const { return huoBaoApps_; }
    bool IsTuiChu() const { return tuiChuApps_.loaded(); }
    bool IsXin() const { return xinApps_.loaded(); }
    bool IsHuoBao() const { return huoBaoApps_.loaded(); }

    /// Each list is asked for once, and again only after a failure.
    void addTuiChuAppHttp() { requestList(tuiChuApps_); }
    void addXinAppHttp() { requestList(xinApps_); }
    void addHuoBaoAppHttp() { requestList(huoBaoApps_); }

    /// Does nothing for an icon that is there, on its way, waiting to be asked again or out of range, so it
    /// may be called at every poll.
    void requestIcon(const AppList& list, int index);
    /// Whether a page should wait for the app's icon: it is neither there, nor has it failed, nor is it so
    /// long in coming that the page shows an empty frame and goes on.
    bool isIconWorthWaitingFor(const AppList& list, int index) const;
    static constexpr double kIconPatience = 3;
    void addPngHttp(int index) { requestIcon(xinApps_, index); }
    void addPngHttp2(int index) { requestIcon(tuiChuApps_, index); }
    void addPngHttp3(int index) { requestIcon(huoBaoApps_, index); }

    /// Sorts `Bottom_New` and names an entry that is too close to its neighbour, or answers `kAllGood`.
    int getNotGoodIndex();

    static bool ishadValueFromVector(const std::vector<std::string>& texts, std::string_view text);
    /// Two apps are the same when their links are.
    static bool ishadValueFromVector(const std::vector<APP_TYPE>& apps, const APP_TYPE& app);

    /// No more-apps view has been closed yet.
    bool getisFirst() const { return isFirst_; }
    void setisFirst(bool first) { isFirst_ = first; }

    /// Picks the pattern of "new" badges on the new apps.
    int badgeRow = std::rand() % kBadgeRows;
    /// The hot apps that carry a "new" badge.
    std::array<int, 6> Bottom_New{1, 6, 10, 20, 30, 40};

private:
    /// Where the download of one icon stands, for every app whose icon has that tag.
    struct IconRequest {
        bool onItsWay = false;
        double askedAt = 0;
        /// It failed once, so pages no longer wait for it, though it is still asked for again.
        bool failed = false;
        /// One that failed but may come later is asked for again all the same.
        Backoff retry = kPromotionRetry;
    };

    void requestList(AppList& list);
    void sendListRequest(AppList& list);
    void onResponseCallback(AppList& list, const HttpResponse& response);
    void retryListLater(AppList& list, const HttpResponse& response);
    /// Once every list is loaded or will not come, the icons are fetched in turn.
    void settle(AppList& list, ListState state);
    void onResponseCallbackApp(const std::string& tag, const HttpResponse& response);
    void giveIcon(const std::string& tag, const std::shared_ptr<const Image>& icon);
    void drawHotBadges();
    void startIconPoller();
    void requestNextIcon();
    /// -1 when every app has its icon, or waits before its icon is asked for again.
    int lastToAskFor(const AppList& list) const;
    /// Null for an icon that has never been asked for.
    const IconRequest* iconRequest(const AppList& list, int index) const;

    AppList tuiChuApps_{.type = 1, .name = "tuichu"};
    AppList xinApps_{.type = 2, .name = "xin"};
    AppList huoBaoApps_{.type = 5, .name = "huobao"};
    /// The tags of the icons asked for, each with where its download stands.
    std::map<std::string, IconRequest, std::less<>> sentIconTags_;
    /// The lists asked for that have not failed, or have failed for good.
    std::set<std::string> sentListTags_;
    /// What the icons kept so far cost; decoding on the transfer thread reserves its share before it starts.
    std::shared_ptr<std::atomic<size_t>> iconBytes_ = std::make_shared<std::atomic<size_t>>(0);
    bool isFirst_ = true;
};

/// Tells the server that an app was downloaded.
void addTongJi(int appId);

}  // namespace game
