#include "support/app_server.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "support/scratch_folder.h"

struct AppServer::State {
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable ending;
    bool ended = false;
    bool letGo = false;
    size_t withheld = 0;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    std::set<std::string> icons;
    std::optional<unsigned> flakySeed;
    bool hostile = false;
    std::string address;

    void spoil(Answer& answer, const std::string& target) const {
        std::mt19937 random(*flakySeed + std::hash<std::string>()(target) +
                            std::ranges::count(requests, target));
        if (hostile) return attack(answer, target, random);
        switch (random() % 7) {
            case 0: answer.status = 500; break;
            case 1: answer.body.resize(answer.body.size() / 2); break;
            case 2: answer.body = R"({"data": {"apps": [1, {"app_name": []}], "p_content": 7}})"; break;
            default: break;
        }
    }

    void attack(Answer& answer, const std::string& target, std::mt19937& random) const {
        const bool isList = target.starts_with("/port/api/appList");
        const bool isPolicy = target.starts_with("/port/api/protocal");
        switch (random() % 8) {
            case 0: answer = {.body = "gone", .status = static_cast<int>(400 + random() % 30)}; break;
            case 1:
                if (isList) answer.body = hostileList();
                break;
            case 2:
                if (isPolicy)
                    answer.body = fmt::format(R"({{"data": {{"p_content": "<p>{}</p>"}}}})",
                                              std::string(60'000 + random() % 60'000, 'W'));
                break;
            case 3:
                // A picture's signature with a frame far larger than any icon, and no pixels.
                if (!isList && !isPolicy)
                    answer.body =
                        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\0\0\0\x01\0\0\x08\x06\0\0\0", 29);
                break;
            case 4: answer.body = std::string(1000 + random() % 4000, static_cast<char>(random())); break;
            default: break;
        }
    }

    /// Apps that an attacker would send: escapes in the names, and icons at addresses that can never work.
    std::string hostileList() const {
        const std::string escape = "\\u001b]0;owned\\u0007\\u001b[2J";
        const std::string icons[] = {"http://127.0.0.1:1/\\u0000/x", address + "/tea\\r\\nX-Injected: 1",
                                     address + "/" + std::string(300'000, 'a'), "file:///etc/passwd",
                                     address + "/absent"};
        std::vector<std::string> apps;
        for (size_t index = 0; index < std::size(icons); ++index) {
            apps.push_back(fmt::format(
                R"({{"app_name":"{}{}","app_link":"https://example.com/?id={}","app_image":"{}","ac_image1":"","ac_image2":""}})",
                escape, index, escape, icons[index]));
        }
        return fmt::format(R"({{"data":{{"apps":[{}]}}}})", fmt::join(apps, ","));
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back(request.target);
        Answer answer = answers.contains(request.target) ? answers[request.target] : Answer{.status = 404};
        if (flakySeed) spoil(answer, request.target);
        withheld += answer.hangs || answer.held;
        if (answer.hangs) ending.wait(lock, [this] { return ended; });
        if (answer.held) ending.wait(lock, [this] { return ended || letGo; });
        withheld -= answer.hangs || answer.held;
        response.status = answer.status;
        if (!answer.retryAfter.empty()) response.set_header("Retry-After", answer.retryAfter);
        response.set_content(answer.body, "application/octet-stream");
    }
};

AppServer::AppServer() : state_(std::make_unique<State>()) {
    httplib::Server& server = state_->server;
    server.Get(".*", [this](const auto& request, auto& response) { state_->serve(request, response); });
    server.set_keep_alive_max_count(1);
    address_ = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));

    for (const auto& file : std::filesystem::directory_iterator(RESOURCE_FOLDER "/promo/icons")) {
        state_->icons.insert(file.path().stem());
        answer('/' + file.path().stem().string(), {contentOf(file)});
    }
    answer(kNew, samples(0, 4));
    answer(kHot, samples(4, 20));
    answer(kExit, samples(8, 6));

    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

AppServer::~AppServer() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->ended = true;
    }
    state_->ending.notify_all();
    state_->server.stop();
    state_->thread.join();
}

void AppServer::answer(const std::string& target, Answer answer) {
    const std::scoped_lock lock(state_->mutex);
    state_->answers[target] = std::move(answer);
}

void AppServer::answerAllLists(const Answer& same) {
    for (const char* list : {kExit, kNew, kHot}) answer(list, same);
}

void AppServer::beFlaky(unsigned seed) {
    const std::scoped_lock lock(state_->mutex);
    state_->flakySeed = seed;
}

void AppServer::beHostile(unsigned seed) {
    const std::scoped_lock lock(state_->mutex);
    state_->flakySeed = seed;
    state_->hostile = true;
    state_->address = address_;
}

void AppServer::letHeldAnswersGo() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->letGo = true;
    }
    state_->ending.notify_all();
}

size_t AppServer::withheld() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->withheld;
}

std::vector<std::string> AppServer::requests() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->requests;
}

std::string AppServer::app(const std::string& name, const std::string& package,
                           const std::string& iconPath) const {
    return fmt::format(
        R"({{"app_name":"{}","app_link":"{}","app_image":"{}","ac_image1":"","ac_image2":""}})", name,
        linkOf(package), iconPath.starts_with('/') ? address_ + iconPath : iconPath);
}

AppServer::Answer AppServer::listOf(const std::vector<std::string>& apps) {
    return {fmt::format(R"({{"data":{{"apps":[{}]}}}})", fmt::join(apps, ","))};
}

AppServer::Answer AppServer::samples(size_t first, size_t count) const {
    const std::vector icons(state_->icons.begin(), state_->icons.end());
    std::vector<std::string> apps;
    for (size_t index = first; index < first + count; ++index) {
        apps.push_back(
            app("Sample: " + icons.at(index), samplePackage(icons.at(index)), '/' + icons.at(index)));
    }
    return listOf(apps);
}

struct RawServer::State {
    std::string answer;
    int listening = -1;
    /// Written to when the server is to end.
    std::array<int, 2> stop{-1, -1};
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<std::string> requests;

    /// Whether `socket` has something to read before the server ends.
    bool isReadable(int socket) const {
        std::array<pollfd, 2> watched{pollfd{socket, POLLIN, 0}, pollfd{stop[0], POLLIN, 0}};
        return ::poll(watched.data(), watched.size(), -1) > 0 && watched[1].revents == 0 &&
               watched[0].revents != 0;
    }

    void serve() {
        while (isReadable(listening)) {
            const int client = ::accept(listening, nullptr, nullptr);
            if (client < 0) continue;
            // The whole head is read, so that hanging up after the answer does not throw it away unread.
            std::string head;
            std::array<char, 4096> bytes{};
            while (head.find("\r\n\r\n") == std::string::npos && isReadable(client)) {
                const ssize_t count = ::recv(client, bytes.data(), bytes.size(), 0);
                if (count <= 0) break;
                head.append(bytes.data(), static_cast<size_t>(count));
            }
            const size_t start = head.find(' ') + 1;
            {
                const std::scoped_lock lock(mutex);
                requests.push_back(start == 0 ? "" : head.substr(start, head.find(' ', start) - start));
            }
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }
    }
};

RawServer::RawServer(std::string answer) : state_(std::make_unique<State>()) {
    state_->answer = std::move(answer);
    state_->listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof where;
    if (::bind(state_->listening, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
        ::listen(state_->listening, 64) != 0 ||
        ::getsockname(state_->listening, reinterpret_cast<sockaddr*>(&where), &size) != 0 ||
        ::pipe2(state_->stop.data(), O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start a server on loopback");
    address_ = fmt::format("http://127.0.0.1:{}", ntohs(where.sin_port));
    state_->thread = std::thread([state = state_.get()] { state->serve(); });
}

RawServer::~RawServer() {
    [[maybe_unused]] const ssize_t written = ::write(state_->stop[1], "x", 1);
    state_->thread.join();
    for (const int socket : {state_->listening, state_->stop[0], state_->stop[1]}) ::close(socket);
}

std::vector<std::string> RawServer::requests() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->requests;
}
