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

std::string listTag(const AppList& list) { return fmt::format("http_{}_app", list.name); }

std::string iconTag(const AppList& list, const APP_TYPE& app) { return list.name + '_' + app.app_name; }

void askServer(std::string_view path, HttpClient::Handler handler, std::optional<size_t> mostBytes = {}) {
    Engine::current().http().get(Settings::getInstance().serverUrl + std::string(path), std::move(handler),
                                 {}, mostBytes);
}

double now() { return Engine::current().time(); }

std::optional<APP_TYPE> readApp(const Json& element) {
    for (const char* member : {"app_name", "app_link", "app_image", "ac_image1", "ac_image2"}) {
        if (!element[member].isText()) return {};
    }
    // An app without a number counts as 0; one whose number is of another kind is of the wrong shape.
    const Json id = element["app_id"];
    const std::optional<int> appId = id.isAbsent() ? 0 : id.wholeNumber();
    if (!appId) return {};
    const auto text = [&](const char* member) { return std::string(element[member].text()); };
    APP_TYPE app{.app_id = *appId,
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
        list.state = ListState::Loaded;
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
    if (!list.retry.isWaiting(now())) sendListRequest(list);
}

void AppManager::sendListRequest(AppList& list) {
    if (!sentListTags_.insert(listTag(list)).second) return;
    askServer(
        fmt::format("/port/api/appList?type={}&source_id=4", list.type),
        [this, &list](const HttpResponse& response) { onResponseCallback(list, response); }, kMostListBytes);
}

void AppManager::onResponseCallback(AppList& list, const HttpResponse& response) {
    if (list.isSettled()) return;
    if (!response.ok) {
        log::debug("http fail: {}", log::escaped(response.error));
        // One that would fail again, such as an answer too long to read, stays sent: it is asked once a run.
        if (!response.final) return retryListLater(list, response);
        return settle(list, ListState::WillNotCome);
    }
    if (!readList(list, response.body)) {
        log::debug("the answer to {} holds no list", listTag(list));
        return retryListLater(list, response);
    }
    list.retry.succeeded();
    if (&list == &huoBaoApps_) drawHotBadges();
    // An answer without a single app stays sent as well.
    settle(list, list.loaded() ? ListState::Loaded : ListState::WillNotCome);
}

void AppManager::settle(AppList& list, ListState state) {
    list.state = state;
    const auto isSettled = [](const AppList* other) { return other->isSettled(); };
    if (std::ranges::all_of(std::array{&tuiChuApps_, &xinApps_, &huoBaoApps_}, isSettled)) startIconPoller();
}

void AppManager::retryListLater(AppList& list, const HttpResponse& response) {
    sentListTags_.erase(listTag(list));
    const double wait = list.retry.failed(response, now());
    Engine::current().scene().run(
        sequence(delay(static_cast<float>(wait)), call([this, &list] { sendListRequest(list); })));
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
        const IconRequest* request = iconRequest(list, index);
        const bool waitsToBeAsked = request && !request->onItsWay && request->retry.isWaiting(now());
        if (!list.apps[index].image && !waitsToBeAsked) return index;
    }
    return -1;
}

const AppManager::IconRequest* AppManager::iconRequest(const AppList& list, int index) const {
    const auto found = sentIconTags_.find(iconTag(list, list.apps[index]));
    return found == sentIconTags_.end() ? nullptr : &found->second;
}

void AppManager::requestIcon(const AppList& list, int index) {
    if (index < 0 || index >= list.count() || list.apps[index].image) return;
    const std::string tag = iconTag(list, list.apps[index]);
    IconRequest& request = sentIconTags_[tag];
    if (request.onItsWay || request.retry.isWaiting(now())) return;
    request.onItsWay = true;
    request.askedAt = now();
    Engine::current().http().get(
        list.apps[index].app_image,
        [this, tag](const HttpResponse& response) { onResponseCallbackApp(tag, response); },
        [spent = iconBytes_](HttpResponse& response) {
            response.prepared = std::make_shared<const Image>(decodeIcon(response.body, *spent));
        });
}

bool AppManager::isIconWorthWaitingFor(const AppList& list, int index) const {
    if (index < 0 || index >= list.count() || list.apps[index].image) return false;
    const IconRequest* request = iconRequest(list, index);
    if (!request) return true;
    return !request->failed && (!request->onItsWay || now() - request->askedAt <= kIconPatience);
}

void AppManager::onResponseCallbackApp(const std::string& tag, const HttpResponse& response) {
    IconRequest& request = sentIconTags_[tag];
    request.onItsWay = false;
    if (!response.ok) log::debug("http fail: {}", log::escaped(response.error));
    // Meanwhile the pages show an empty frame in its place, and the poller goes on to the next icon.
    if (!response.ok && !response.final) {
        request.failed = true;
        request.retry.failed(response, now());
        return;
    }

    // The icon was decoded on the transfer thread as it came in. One that failed for good, or that cannot be
    // shown, is an empty frame for the rest of the run.
    const auto* decoded = std::any_cast<std::shared_ptr<const Image>>(&response.prepared);
    const bool usable = response.ok && decoded && !(*decoded)->empty();
    if (response.ok && !usable) log::debug("the icon {} cannot be shown", log::escaped(tag));
    giveIcon(tag, usable ? *decoded : std::make_shared<const Image>());
}

void AppManager::giveIcon(const std::string& tag, const std::shared_ptr<const Image>& icon) {
    for (AppList* list : {&tuiChuApps_, &xinApps_, &huoBaoApps_}) {
        for (APP_TYPE& app : list->apps) {
            if (app.image || iconTag(*list, app) != tag) continue;
            app.image = icon;
            if (!icon->empty()) log::debug("http png success");
        }
    }
}

bool AppManager::ishadValueFromVector(const std::vector<std::string>& texts, std::string_view text) {
    return std::ranges::find(texts, text) != texts.end();
}

bool AppManager::ishadValueFromVector(const std::vector<APP_TYPE>& apps, const APP_TYPE& app) {
    return std::ranges::find(apps, app.app_link, &APP_TYPE::app_link) != apps.end();
}

void addTongJi(int appId) { askServer(fmt::format("/port/api/appDown?app_id={}", appId), {}); }

}  // namespace game
