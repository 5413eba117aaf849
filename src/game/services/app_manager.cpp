#include "game/services/app_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/files/json.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "game/app/game.h"
#include "game/core/data_manager.h"

namespace game {
namespace {

constexpr const char* kPoller = "http_request_node";
// Reading a longer list, or decoding a larger icon, would hold up the frame.
constexpr size_t kMostListBytes = 512 << 10;
constexpr int kMostIconSide = 1024;
// Icons are kept for the whole run.
constexpr size_t kMostIconBytes = 64 << 20;
// A request that keeps failing is sent again after 1, 2, 4 ... seconds, and at least once a minute.
constexpr double kFirstRetry = 1;
constexpr double kLatestRetry = 60;

std::string listTag(const AppList& list) { return fmt::format("http_{}_app", list.name); }

std::string iconTag(const AppList& list, const APP_TYPE& app) { return list.name + '_' + app.app_name; }

void askServer(std::string_view path, HttpClient::Handler handler) {
    Engine::current().http().get(Settings::getInstance().serverUrl + std::string(path), std::move(handler));
}

std::optional<APP_TYPE> readApp(const Json& element) {
    for (const char* member : {"app_name", "app_link", "app_image", "ac_image1", "ac_image2"}) {
        if (!element[member].isText()) return {};
    }
    const auto text = [&](const char* member) { return std::string(element[member].text()); };
    APP_TYPE app{.app_id = element["app_id"].integer(),
                 .app_name = text("app_name"),
                 .app_link = text("app_link"),
                 .app_image = text("app_image"),
                 .ac_image2 = text("ac_image2"),
                 .ac_image1 = text("ac_image1")};
    // Such an icon can never come, and nobody is to wait for it.
    if (!isWebAddress(app.app_image)) app.image = std::make_shared<Image>();
    return app;
}

bool isInstalled(const APP_TYPE& app, const std::vector<std::string>& installed) {
    const size_t equals = app.app_link.find('=');
    const std::string package = app.app_link.substr(equals == std::string::npos ? 0 : equals + 1);
    const bool found = AppManager::ishadValueFromVector(installed, package);
    log::debug("AppList : package_name = {} is {}installed", log::escaped(package), found ? "" : "not ");
    return found;
}

/// One app in the answer makes the list loaded, even an app that is left out as installed. False when the
/// answer holds no list at all, as when a proxy cut it short or put a page of its own in its place.
bool readList(AppList& list, std::string_view answer) {
    const auto installed = data().getAppList();
    const auto document = Json::parse(answer);
    const Json elements = Json(&document)["data"]["apps"];
    if (!elements.isArray()) return false;
    for (size_t index = 0; index < elements.size() && list.count() < AppManager::kMostApps; ++index) {
        auto app = readApp(elements.at(index));
        if (!app) continue;
        list.loaded = true;
        if (isInstalled(*app, installed) || AppManager::ishadValueFromVector(list.apps, *app)) continue;
        log::debug("AppList : {}", listTag(list));
        log::debug("http {}_app name:{}\niamge:{}\nimage1:{}\nimage2:{}", list.name,
                   log::escaped(app->app_name), log::escaped(app->app_image), log::escaped(app->ac_image1),
                   log::escaped(app->ac_image2));
        list.apps.push_back(std::move(*app));
    }
    return true;
}

/// Empty when the bytes are no icon, or when its pixels would take the budget past its end. The cost is
/// reserved from the size that the file states before a pixel is decoded, and given back if it fails.
Image decodeIcon(std::string_view bytes, std::atomic<size_t>& spent) {
    const auto size = Image::statedSize(bytes);
    if (!size || std::max(size->width, size->height) > kMostIconSide) return {};
    const auto cost = static_cast<size_t>(size->width) * static_cast<size_t>(size->height) * sizeof(Pixel);
    size_t before = spent.load();
    do {
        if (before + cost > kMostIconBytes) return {};
    } while (!spent.compare_exchange_weak(before, before + cost));
    Image icon = Image::decode(bytes, {.mostSide = kMostIconSide});
    if (icon.empty()) spent -= cost;
    return icon;
}

}  // namespace

void AppManager::requestList(AppList& list) {
    // A list that failed is asked for again when its wait is over, however often it is called for.
    if (!isBackingOff(listTag(list))) sendListRequest(list);
}

void AppManager::sendListRequest(AppList& list) {
    if (!sentListTags_.insert(listTag(list)).second) return;
    askServer(fmt::format("/port/api/appList?type={}&source_id=4", list.type),
              [this, &list](const HttpResponse& response) { onResponseCallback(list, response); });
}

void AppManager::onResponseCallback(AppList& list, const HttpResponse& response) {
    if (!response.ok) {
        log::debug("http fail: {}", log::escaped(response.error));
        return retryListLater(list);
    }
    if (response.body.size() > kMostListBytes) {
        log::debug("the answer to {} is too long", listTag(list));
        return retryListLater(list);
    }
    if (list.loaded) return;
    if (!readList(list, response.body)) {
        log::debug("the answer to {} holds no list", listTag(list));
        return retryListLater(list);
    }
    backoffs_.erase(listTag(list));
    if (&list == &huoBaoApps_) drawHotBadges();
    if (IsTuiChu() && IsXin() && IsHuoBao()) startIconPoller();
}

void AppManager::retryListLater(AppList& list) {
    const std::string tag = listTag(list);
    sentListTags_.erase(tag);
    Engine::current().scene().run(
        sequence(delay(static_cast<float>(backOff(tag))), call([this, &list] { sendListRequest(list); })));
}

double AppManager::backOff(const std::string& tag) {
    Backoff& backoff = backoffs_[tag];
    const double wait = std::min(kLatestRetry, std::ldexp(kFirstRetry, backoff.failures++));
    backoff.retryAt = Engine::current().time() + wait;
    return wait;
}

bool AppManager::isBackingOff(const std::string& tag) const {
    const auto backoff = backoffs_.find(tag);
    return backoff != backoffs_.end() && Engine::current().time() < backoff->second.retryAt;
}

void AppManager::drawHotBadges() {
    constexpr int kFirstRow = 4;
    constexpr int kRoomToSpread = 15;
    const int count = huoBaoApps_.count();
    if (count == 0) return;
    Bottom_New[0] = std::rand() % kFirstRow;
    std::generate(Bottom_New.begin() + 1, Bottom_New.end(), [count] { return std::rand() % count; });
    if (count < kRoomToSpread) return;
    for (int entry = getNotGoodIndex(); entry != kAllGood; entry = getNotGoodIndex()) {
        Bottom_New[entry] = std::rand() % count;
        log::debug("AppList : while (true)");
    }
}

int AppManager::getNotGoodIndex() {
    std::ranges::sort(Bottom_New);
    const int entries = static_cast<int>(Bottom_New.size());
    for (int entry = 0; entry < entries; ++entry) {
        log::debug("AppList : Bottom_New[{}] = {}", entry, Bottom_New[entry]);
    }
    for (int entry = 0; entry + 1 < entries; ++entry) {
        const int gap = Bottom_New[entry + 1] - Bottom_New[entry];
        if (gap < 2) return gap == 0 ? entry : entry + 1;
    }
    return kAllGood;
}

void AppManager::startIconPoller() {
    Node& scene = Engine::current().scene();
    if (scene.child(kPoller)) return;
    Node& poller = scene.add();
    poller.setName(kPoller);
    poller.run(forever(delay(0.02f), call([this] { requestNextIcon(); })));
}

// Asks for the same icon until it is there or has failed, so they come strictly one after another.
void AppManager::requestNextIcon() {
    if (const int index = lastToAskFor(tuiChuApps_); index >= 0) return addPngHttp2(index);
    if (const int index = lastToAskFor(xinApps_); index >= 0) return addPngHttp(index);
    addPngHttp3(lastToAskFor(huoBaoApps_));
}

int AppManager::lastToAskFor(const AppList& list) const {
    for (int index = list.count() - 1; index >= 0; --index) {
        const APP_TYPE& app = list.apps[index];
        if (!app.image && !(app.iconFailed && isBackingOff(iconTag(list, app)))) return index;
    }
    return -1;
}

void AppManager::requestIcon(const AppList& list, int index) {
    if (index < 0 || index >= list.count() || list.apps[index].image) return;
    const std::string tag = iconTag(list, list.apps[index]);
    if (isBackingOff(tag) || !sentIconTags_.insert(tag).second) return;
    iconsAskedAt_[tag] = Engine::current().time();
    Engine::current().http().get(
        list.apps[index].app_image,
        [this, tag](const HttpResponse& response) { onResponseCallbackApp(tag, response); },
        [spent = iconBytes_](HttpResponse& response) {
            response.prepared = std::make_shared<const Image>(decodeIcon(response.body, *spent));
        });
}

bool AppManager::isIconLate(const AppList& list, int index) const {
    if (index < 0 || index >= list.count()) return false;
    const auto asked = iconsAskedAt_.find(iconTag(list, list.apps[index]));
    return asked != iconsAskedAt_.end() && Engine::current().time() - asked->second > kIconPatience;
}

void AppManager::onResponseCallbackApp(const std::string& tag, const HttpResponse& response) {
    iconsAskedAt_.erase(tag);
    if (!response.ok) log::debug("http fail: {}", log::escaped(response.error));
    if (!response.ok && !response.final) return markIconFailed(tag);

    // The icon was decoded on the transfer thread as it came in. One that failed for good, or that cannot be
    // shown, is an empty frame, and its tag stays sent so that it is never asked for again.
    const auto* decoded = std::any_cast<std::shared_ptr<const Image>>(&response.prepared);
    const bool usable = response.ok && decoded && !(*decoded)->empty();
    if (response.ok && !usable) log::debug("the icon {} cannot be shown", log::escaped(tag));
    giveIcon(tag, usable ? *decoded : std::make_shared<const Image>());
}

void AppManager::forEachWaitingFor(const std::string& tag, const std::function<void(APP_TYPE&)>& act) {
    for (AppList* list : {&tuiChuApps_, &xinApps_, &huoBaoApps_}) {
        for (APP_TYPE& app : list->apps) {
            if (!app.image && iconTag(*list, app) == tag) act(app);
        }
    }
}

void AppManager::giveIcon(const std::string& tag, const std::shared_ptr<const Image>& icon) {
    backoffs_.erase(tag);
    forEachWaitingFor(tag, [&icon](APP_TYPE& app) {
        app.image = icon;
        app.iconFailed = false;
        if (!icon->empty()) log::debug("http png success");
    });
}

void AppManager::markIconFailed(const std::string& tag) {
    sentIconTags_.erase(tag);
    backOff(tag);
    forEachWaitingFor(tag, [](APP_TYPE& app) { app.iconFailed = true; });
}

bool AppManager::ishadValueFromVector(const std::vector<std::string>& texts, std::string_view text) {
    return std::ranges::find(texts, text) != texts.end();
}

bool AppManager::ishadValueFromVector(const std::vector<APP_TYPE>& apps, const APP_TYPE& app) {
    return std::ranges::find(apps, app.app_link, &APP_TYPE::app_link) != apps.end();
}

void addTongJi(int appId) { askServer(fmt::format("/port/api/appDown?app_id={}", appId), {}); }

}  // namespace game
