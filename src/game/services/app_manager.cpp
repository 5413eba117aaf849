#include "game/services/app_manager.h"

#include <algorithm>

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
constexpr float kMostIconSide = 1024;
// Icons are kept for the whole run.
constexpr size_t kMostIconBytes = 64 << 20;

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
    log::debug("AppList : package_name = {} is {}installed", package, found ? "" : "not ");
    return found;
}

/// One app in the answer makes the list loaded, even an app that is left out as installed.
void readList(AppList& list, std::string_view answer) {
    if (answer.size() > kMostListBytes) return log::debug("the answer to {} is too long", listTag(list));
    const auto installed = data().getAppList();
    const auto document = Json::parse(answer);
    const Json elements = Json(&document)["data"]["apps"];
    for (size_t index = 0; index < elements.size() && list.count() < AppManager::kMostApps; ++index) {
        auto app = readApp(elements.at(index));
        if (!app) continue;
        list.loaded = true;
        if (isInstalled(*app, installed) || AppManager::ishadValueFromVector(list.apps, *app)) continue;
        log::debug("AppList : {}", listTag(list));
        log::debug("http {}_app name:{}\niamge:{}\nimage1:{}\nimage2:{}", list.name, app->app_name,
                   app->app_image, app->ac_image1, app->ac_image2);
        list.apps.push_back(std::move(*app));
    }
}

Image decodeIcon(std::string_view bytes) {
    const auto size = Image::statedSize(bytes);
    return size && std::max(size->width, size->height) <= kMostIconSide ? Image::decode(bytes) : Image();
}

/// -1 when every app has its icon.
int lastWithoutIcon(const AppList& list) {
    int index = list.count() - 1;
    while (index >= 0 && list.apps[index].image) --index;
    return index;
}

}  // namespace

void AppManager::requestList(AppList& list) {
    if (!sentListTags_.insert(listTag(list)).second) return;
    askServer(fmt::format("/port/api/appList?type={}&source_id=4", list.type),
              [this, &list](const HttpResponse& response) { onResponseCallback(list, response); });
}

void AppManager::onResponseCallback(AppList& list, const HttpResponse& response) {
    if (!response.ok) {
        sentListTags_.erase(listTag(list));
        requestList(list);
        return log::debug("http fail: {}", response.error);
    }
    if (list.loaded) return;
    readList(list, response.body);
    if (&list == &huoBaoApps_) drawHotBadges();
    if (IsTuiChu() && IsXin() && IsHuoBao()) startIconPoller();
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

// Asks for the same icon until it is there, so they come strictly one after another.
void AppManager::requestNextIcon() {
    if (const int index = lastWithoutIcon(tuiChuApps_); index >= 0) return addPngHttp2(index);
    if (const int index = lastWithoutIcon(xinApps_); index >= 0) return addPngHttp(index);
    addPngHttp3(lastWithoutIcon(huoBaoApps_));
}

void AppManager::requestIcon(const AppList& list, int index) {
    if (index < 0 || index >= list.count() || list.apps[index].image) return;
    const std::string tag = iconTag(list, list.apps[index]);
    if (!sentIconTags_.insert(tag).second) return;
    Engine::current().http().get(
        list.apps[index].app_image,
        [this, tag](const HttpResponse& response) { onResponseCallbackApp(tag, response); },
        [](HttpResponse& response) {
            response.prepared = std::make_shared<const Image>(decodeIcon(response.body));
        });
}

void AppManager::onResponseCallbackApp(const std::string& tag, const HttpResponse& response) {
    if (!response.ok) {
        sentIconTags_.erase(tag);
        return log::debug("http fail: {}", response.error);
    }
    // The icon was decoded on the transfer thread as it came in; past the budget it is dropped.
    const auto* decoded = std::any_cast<std::shared_ptr<const Image>>(&response.prepared);
    const auto icon = decoded && iconBytes_ < kMostIconBytes ? *decoded : std::make_shared<const Image>();
    iconBytes_ += icon->pixels().size_bytes();
    for (AppList* list : {&tuiChuApps_, &xinApps_, &huoBaoApps_}) {
        for (APP_TYPE& app : list->apps) {
            if (app.image || iconTag(*list, app) != tag) continue;
            app.image = icon;
            log::debug("http png success");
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
