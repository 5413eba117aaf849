#pragma once

#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpResponse {
    bool ok = false;  // The transfer was completed, with a status of 2xx.
    long status = 0;
    /// Only a good answer's; what a server sends with a failing status is never read.
    std::string body;
    std::string error;
    /// A failure that asking again would only repeat: a 4xx status but 408 and 429, a good answer over the
    /// size limit, an address that is no web address, or a good answer that its preparer could not use. What
    /// else a server or anyone on the path sends, however garbled, may pass.
    bool final = false;
    /// How many seconds the server asked us to wait before asking again, if it said.
    std::optional<double> retryAfter;
    /// What the request's preparer made of a good answer, if it has one.
    std::any prepared;
};

/// When a transfer is given up. The times are real time.
struct HttpLimits {
    std::chrono::milliseconds connectTime{10'000};
    std::chrono::milliseconds totalTime{30'000};
    std::size_t bodySize = 4 << 20;
};

/// Whether the whole text is an http:// or https:// address with a host, of sane length, in UTF-8 and without
/// spaces, unseen characters of any kind, backslashes, or a user name or password before its host. The game
/// fetches no other, nor hands any other to be opened.
bool isWebAddress(std::string_view url);

/// When to ask again after failures in a row: the wait doubles from the first to at most the latest, unless
/// the server said how long to wait, which is then taken within the same bounds. Times are in seconds.
class Backoff {
public:
    Backoff(double first, double latest) : first_(first), latest_(latest) {}

    /// After a failure at `now`: the wait until `isWaiting` is false again.
    double failed(const HttpResponse& response, double now);
    void succeeded() { *this = Backoff(first_, latest_); }
    bool isWaiting(double now) const { return now < readyAt_; }

private:
    double first_;
    double latest_;
    int failures_ = 0;
    double readyAt_ = 0;
};

/// GET requests. The transfers run on a thread that the first request starts, so they never hold up a
/// frame; the answers are delivered inside `poll`. Requests still open at destruction are dropped.
class HttpClient {
public:
    using Handler = std::function<void(const HttpResponse&)>;
    /// Work on a good answer that is done on the transfer thread, such as decoding a picture, so that the
    /// frame that delivers it is not held up. It must touch nothing but the response. Whatever it throws
    /// makes that answer a final failure.
    using Preparer = std::function<void(HttpResponse&)>;

    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();

    /// The handler may be empty, and may itself send requests. A good answer longer than `mostBytes`, or than
    /// the client's limit, is a final failure, and no more of it is read.
    void get(const std::string& url, Handler handler, Preparer prepare = {},
             std::optional<std::size_t> mostBytes = {});
    /// Delivers the answers that are due. `now` is the game's clock in seconds: a failure that may pass is
    /// held back until its request is a second old, so that a caller who retries at once does not spin while
    /// offline. A final one comes at once.
    void poll(double now);
    /// The requests whose answer has not been delivered yet; only those to `url`, when it is given.
    std::size_t pending() const;
    std::size_t pending(std::string_view url) const;
    /// The requests whose transfer has not ended yet.
    std::size_t underWay() const;

private:
    struct Request;
    class Worker;

    HttpLimits limits_;
    std::unique_ptr<Worker> worker_;
    std::vector<Request> requests_;
};

}  // namespace engine
