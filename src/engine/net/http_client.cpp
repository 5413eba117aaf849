#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/text/outside_text.h"

namespace engine {
namespace {

constexpr double kFailureDelay = 1.0;
constexpr long kMaxRedirects = 5;
constexpr int kIdleWaitMs = 3'600'000;
constexpr const char* kProtocols = "http,https";

/// One download. The worker owns `response` until it sets `finished`.
struct Transfer {
    CURL* handle = nullptr;
    std::string url;
    HttpLimits limits;
    HttpClient::Preparer prepare;
    HttpResponse response;
    /// The answer failed, and what the server sent with it was left unread.
    bool bodyUnwanted = false;
    std::atomic<bool> finished = false;

    void fail(std::string error, bool final = false) {
        response.ok = false;
        response.final = final;
        response.body = {};
        response.prepared.reset();
        response.error = std::move(error);
        finished = true;
    }
};

bool isGood(long status) { return status / 100 == 2; }

size_t appendToBody(char* bytes, size_t /*one*/, size_t count, void* target) {
    Transfer& transfer = *static_cast<Transfer*>(target);
    // Only a good answer's body is of any use. The page that comes with a failure is not read, however
    // long: its status says all.
    long status = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
    if (!isGood(status)) {
        transfer.bodyUnwanted = true;
        return 0;
    }
    if (transfer.response.body.size() + count > transfer.limits.bodySize) return 0;
    try {
        transfer.response.body.append(bytes, count);
    } catch (...) {
        return 0;  // Nothing may be thrown through the transfer library.
    }
    return count;
}

/// A proxy cannot reach a server on this computer.
std::string hostsWithoutProxy() {
    const char* hosts = std::getenv("no_proxy");
    if (!hosts) hosts = std::getenv("NO_PROXY");
    if (hosts && std::string_view(hosts) == "*") return hosts;
    return fmt::format("127.0.0.1,localhost,{}", hosts ? hosts : "");
}

void configure(CURL* handle, Transfer& transfer) {
    transfer.handle = handle;
    curl_easy_setopt(handle, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(transfer.limits.connectTime.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.limits.totalTime.count()));
    // A good answer that says beforehand that it is too long is not even begun.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limits.bodySize));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);  // Never wait for a name lookup that hangs.
}

/// Whether the failure came of our own request alone, so that sending it again would only repeat it: an
/// address that the transfer library cannot read, or of a kind that it was built without. Once the request
/// has gone out, whatever fails comes of what came back (no status line, a status line of nonsense, a
/// redirect to where we never go, or in circles), and a server or a proxy on the path that sent that once may
/// answer properly the next time. Only a status says "never".
bool isFinal(CURLcode result, CURL* handle) {
    if (result != CURLE_UNSUPPORTED_PROTOCOL && result != CURLE_URL_MALFORMAT) return false;
    long sent = 0;
    return curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &sent) == CURLE_OK && sent == 0;
}

/// The server says that this request will fail again, however often it is sent. A timeout and "too many
/// requests" only say "not now".
bool isFinal(long status) {
    constexpr long kTimedOut = 408;
    constexpr long kTooMany = 429;
    return status / 100 == 4 && status != kTimedOut && status != kTooMany;
}

/// A failure whose status came, and whose body was not read or was refused for its size: the status counts as
/// it would with any body, so a "not now" with a long page stays a "not now".
bool isStatusAlone(CURLcode result, const Transfer& transfer) {
    const long status = transfer.response.status;
    return status != 0 && !isGood(status) &&
           ((result == CURLE_WRITE_ERROR && transfer.bodyUnwanted) || result == CURLE_FILESIZE_EXCEEDED);
}

void finish(CURL* handle, CURLcode result, Transfer& transfer) {
    HttpResponse& response = transfer.response;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (isStatusAlone(result, transfer)) result = CURLE_OK;
    if (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED) {
        return transfer.fail("the answer is too large", true);
    }
    if (result != CURLE_OK) return transfer.fail(curl_easy_strerror(result), isFinal(result, handle));
    response.ok = isGood(response.status);
    if (!response.ok) {
        response.error = fmt::format("status {}", response.status);
        response.final = isFinal(response.status);
        curl_off_t wait = 0;
        if (curl_easy_getinfo(handle, CURLINFO_RETRY_AFTER, &wait) == CURLE_OK && wait > 0)
            response.retryAfter = static_cast<double>(wait);
    }
    if (response.ok && transfer.prepare) {
        try {
            transfer.prepare(response);
        } catch (const std::exception& error) {
            return transfer.fail(fmt::format("the answer could not be used ({})", error.what()), true);
        } catch (...) {
            return transfer.fail("the answer could not be used", true);
        }
    }
    transfer.finished = true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    // Far above any real address; a longer one is refused before the transfer library sees it.
    constexpr size_t kMostBytes = 8192;
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() > scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    if (url.size() > kMostBytes || (!startsWith("http://") && !startsWith("https://"))) return false;
    // A browser reads a backslash as a slash, and what comes before an "@" as a name to sign in with; it
    // skips a third slash, to read what follows as the host. The transfer library reads none of these so, and
    // would have checked another host than the one that is opened.
    const std::string_view afterScheme = url.substr(url.find("://") + 3);
    const std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    if (url.find('\\') != std::string_view::npos || authority.empty() ||
        authority.find('@') != std::string_view::npos)
        return false;
    // A space or an unseen character would let the address read as one thing and lead to another.
    for (std::string_view rest = url; !rest.empty();) {
        const Utf8Character character = firstCharacter(rest);
        if (!character.valid || isUnseen(character.code) || isSpace(character.code)) return false;
        rest.remove_prefix(character.length);
    }

    // The transfer library's own reading decides, so that what is checked is what is opened.
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    char* host = nullptr;
    char* user = nullptr;
    // Nor does it find a name to sign in with, however it came to read one.
    const bool valid = curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
                       curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host &&
                       curl_url_get(parsed, CURLUPART_USER, &user, 0) == CURLUE_NO_USER;
    curl_free(user);
    curl_free(host);
    curl_url_cleanup(parsed);
    return valid;
}

double Backoff::failed(const HttpResponse& response, double now) {
    const double doubled = std::ldexp(first_, std::min(failures_++, 16));
    const double wait = std::clamp(response.retryAfter.value_or(doubled), first_, latest_);
    readyAt_ = now + wait;
    return wait;
}

struct HttpClient::Request {
    std::shared_ptr<Transfer> transfer;
    Handler handler;
    std::optional<double> sentAt;  // The first poll after `get`.

    bool isDue(double now) const {
        const HttpResponse& response = transfer->response;
        return transfer->finished && (response.ok || response.final || now - *sentAt >= kFailureDelay);
    }
};

/// The thread that runs all transfers side by side, and sleeps while there are none.
class HttpClient::Worker {
public:
    Worker() {
        [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        while (!running_.empty()) close(running_.begin()->first);
        curl_multi_cleanup(multi_);
    }

    void add(std::shared_ptr<Transfer> transfer) {
        const std::scoped_lock lock(mutex_);
        waiting_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        while (!stopping_) {
            for (const auto& transfer : takeWaiting()) start(transfer);
            int count = 0;
            curl_multi_perform(multi_, &count);
            while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
                finish(message->easy_handle, message->data.result, *running_.at(message->easy_handle));
                close(message->easy_handle);
            }
            curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
        }
    }

    std::vector<std::shared_ptr<Transfer>> takeWaiting() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(waiting_, {});
    }

    void start(const std::shared_ptr<Transfer>& transfer) {
        CURL* handle = curl_easy_init();
        if (!handle) return transfer->fail("cannot start a transfer");
        configure(handle, *transfer);
        running_[handle] = transfer;
        curl_multi_add_handle(multi_, handle);
    }

    void close(CURL* handle) {
        curl_multi_remove_handle(multi_, handle);
        curl_easy_cleanup(handle);
        running_.erase(handle);
    }

    CURLM* multi_ = nullptr;
    std::map<CURL*, std::shared_ptr<Transfer>> running_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> waiting_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, Handler handler, Preparer prepare,
                     std::optional<std::size_t> mostBytes) {
    const auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->limits = limits_;
    transfer->limits.bodySize = std::min(limits_.bodySize, mostBytes.value_or(limits_.bodySize));
    transfer->prepare = std::move(prepare);
    requests_.push_back({transfer, std::move(handler)});
    if (!isWebAddress(url)) return transfer->fail("not an http or https address", true);
    if (!worker_) worker_ = std::make_unique<Worker>();
    worker_->add(transfer);
}

std::size_t HttpClient::pending() const { return requests_.size(); }

std::size_t HttpClient::underWay() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(requests_, [](const Request& request) { return !request.transfer->finished; }));
}

std::size_t HttpClient::pending(std::string_view url) const {
    return static_cast<std::size_t>(
        std::ranges::count(requests_, url, [](const Request& request) { return request.transfer->url; }));
}

void HttpClient::poll(double now) {
    if (requests_.empty()) return;

    std::vector<Request> due;
    for (Request& request : std::exchange(requests_, {})) {
        if (!request.sentAt) request.sentAt = now;
        (request.isDue(now) ? due : requests_).push_back(std::move(request));
    }
    for (const Request& request : due) {
        if (request.handler) request.handler(request.transfer->response);
    }
}

}  // namespace engine
