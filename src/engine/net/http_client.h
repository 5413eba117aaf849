#pragma once

#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpResponse {
    bool ok = false;  // The transfer was completed, with a status of 2xx.
    long status = 0;
    std::string body;
    std::string error;
    /// A failure that asking again would only repeat: a 4xx status, an answer over the size limit, an
    /// address that is no web address, or a good answer that its preparer could not use.
    bool final = false;
    /// What the request's preparer made of a good answer, if it has one.
    std::any prepared;
};

/// When a transfer is given up. The times are real time.
struct HttpLimits {
    std::chrono::milliseconds connectTime{10'000};
    std::chrono::milliseconds totalTime{30'000};
    std::size_t bodySize = 4 << 20;
};

/// Whether the whole text is an http:// or https:// address with a host, of sane length and without
/// control characters. No other is ever opened.
bool isWebAddress(std::string_view url);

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

    /// The handler may be empty, and may itself send requests.
    void get(const std::string& url, Handler handler, Preparer prepare = {});
    /// Delivers the answers that are due. `now` is the game's clock in seconds: a failure that may pass is
    /// held back until its request is a second old, so that a caller who retries at once does not spin while
    /// offline. A final one comes at once.
    void poll(double now);
    /// The requests whose answer has not been delivered yet.
    std::size_t pending() const;

private:
    struct Request;
    class Worker;

    HttpLimits limits_;
    std::unique_ptr<Worker> worker_;
    std::vector<Request> requests_;
};

}  // namespace engine
