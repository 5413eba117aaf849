/*
 * Serves promotion data over HTTP from the files of one folder. The constructor sets up the routes
 * and limits, binds a port and only then starts the thread that listens; the destructor stops the
 * server and joins that thread. A JSON route calls a function that answers with text or with
 * nothing, and serveJson turns nothing into a 404. The files are read again for each request. The
 * handlers share `address_`, which needs no lock because it is written before the thread starts.
 */
#include "desktop/promotion_server.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/files/json.h"
#include "engine/log/log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

using Answer = std::optional<std::string>;

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kNotFound = 404;

/// The catalogue's name for each value of the request's "type".
const std::map<std::string, std::string> kListNames = {{"1", "exit"}, {"2", "new"}, {"5", "hot"}};

// A file that cannot be opened reads as empty, with no error, so callers have to treat empty
// content as missing.
std::string readFile(const fs::path& file) {
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

Answer policy(const fs::path& folder) {
    std::string html = readFile(folder / "policy.html");
    if (html.empty()) return std::nullopt;
    std::erase(html, '\n');  // The game would show the file's line ends.
    rapidjson::Document answer;
    // Set creates the objects on the path and copies the text into the document.
    rapidjson::Pointer("/data/p_content").Set(answer, html.c_str());
    return engine::Json::write(answer);
}

Answer appList(const fs::path& folder, const std::string& type, const std::string& address) {
    const auto list = kListNames.find(type);
    const rapidjson::Document catalogue = engine::Json::parse(readFile(folder / "catalogue.json"));
    // A request without a "type" looks up an empty name, which is not in the map, and so gets no
    // answer either.
    if (list == kListNames.end() || !catalogue.IsArray()) return std::nullopt;

    rapidjson::Document answer;
    auto& allocator = answer.GetAllocator();
    // Created before the loop, so that a list without apps still answers with an empty array.
    rapidjson::Value& apps = rapidjson::Pointer("/data/apps").Create(answer).SetArray();
    for (unsigned index = 0; index < catalogue.Size(); ++index) {
        const engine::Json app(&catalogue[index]);
        // One app can be in several lists, as its "lists" text is only searched for the name:
        // "exit,hot" puts it in both.
        if (app["lists"].text().find(list->second) == std::string::npos) continue;
        const std::pair<const char*, std::string> texts[] = {
            {"app_name", std::string(app["name"].text())},
            {"app_link", std::string(app["link"].text())},
            {"app_image", fmt::format("{}/icons/{}", address, app["icon"].text())},
            {"ac_image1", ""},
            {"ac_image2", ""},
        };
        rapidjson::Value entry(rapidjson::kObjectType);
        // The id is the place in the whole catalogue, counted from 1 and including skipped apps,
        // so an app has the same id in every list.
        entry.AddMember("app_id", index + 1, allocator);
        for (const auto& [name, text] : texts) {
            // The names are literals and can be referred to, but the texts go with this round of
            // the loop and have to be copied.
            entry.AddMember(rapidjson::StringRef(name), rapidjson::Value(text.c_str(), allocator), allocator);
        }
        apps.PushBack(entry, allocator);
    }
    return engine::Json::write(answer);
}

template <class MakeAnswer>
void serveJson(httplib::Server& server, const char* path, MakeAnswer makeAnswer) {
    // The handler owns a copy of `makeAnswer`, since it is called after this function has
    // returned.
    server.Get(path, [makeAnswer](const httplib::Request& request, httplib::Response& response) {
        if (const Answer answer = makeAnswer(request)) {
            response.set_content(*answer, "application/json");
        } else {
            response.status = kNotFound;
        }
    });
}

}  // namespace

PromotionServer::PromotionServer(const fs::path& folder) : server_(std::make_unique<httplib::Server>()) {
    serveJson(*server_, "/port/api/protocal", [folder](const httplib::Request&) { return policy(folder); });
    // `address_` is still empty here and is read at each request. Holding `this` works because the
    // server object can be neither copied nor moved.
    serveJson(*server_, "/port/api/appList", [this, folder](const httplib::Request& request) {
        return appList(folder, request.get_param_value("type"), address_);
    });
    serveJson(*server_, "/port/api/appDown", [](const httplib::Request&) { return Answer("{}"); });
    server_->set_mount_point("/icons", folder / "icons");
    // An open connection would hold up the program's exit.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(1);

    // Binding here rather than in the thread makes the port known before the constructor returns.
    // A failure gives a negative number, which becomes port 0 in the address.
    const int port = server_->bind_to_any_port(kLoopback);
    address_ = fmt::format("http://{}:{}", kLoopback, std::max(port, 0));
    if (port < 0) {
        engine::log::warning("the built-in promotion server cannot listen on {}; use --server", kLoopback);
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();  // Until then it would not hear `stop`.
}

PromotionServer::~PromotionServer() {
    // `stop` makes listen_after_bind return, without which the join would wait forever. There is
    // no thread to join if binding failed.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace desktop
