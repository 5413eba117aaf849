#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A promotion server on loopback whose answers a test sets. At first it offers the sample icons: 4 new
/// apps, 20 hot ones and 6 for the exit dialog.
class AppServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        /// Never answers.
        bool hangs = false;
        /// The Retry-After header, if any.
        std::string retryAfter;
        /// Answers only once `letHeldAnswersGo` has been called.
        bool held = false;
    };
    static constexpr const char* kExit = "/port/api/appList?type=1&source_id=4";
    static constexpr const char* kNew = "/port/api/appList?type=2&source_id=4";
    static constexpr const char* kHot = "/port/api/appList?type=5&source_id=4";

    AppServer();
    ~AppServer();

    const std::string& address() const { return address_; }
    /// For a path with its query.
    void answer(const std::string& target, Answer answer);
    void answerAllLists(const Answer& answer);
    /// From now on about every other answer is an error, cut short or nonsense. The seed, the target and how
    /// often it has been asked for decide which.
    void beFlaky(unsigned seed);
    /// As `beFlaky`, but the bad answers are an attacker's: apps whose names hold terminal escapes and whose
    /// icon addresses are broken or endless, refusals, pictures that are no pictures or state a huge size,
    /// and a policy of one endless word.
    void beHostile(unsigned seed);
    void letHeldAnswersGo();
    /// The requests that it has and is not answering yet, as it hangs or holds them.
    size_t withheld() const;
    /// Everything that was asked for, in order.
    std::vector<std::string> requests() const;

    /// One element of a list. Its icon is at `iconPath`, and its link is `linkOf` its package.
    std::string app(const std::string& name, const std::string& package, const std::string& iconPath) const;
    static std::string linkOf(const std::string& package) { return "https://example.com/?id=" + package; }
    static Answer listOf(const std::vector<std::string>& apps);
    /// Sample apps, each named after its icon, whose package is `samplePackage` of the icon's name.
    Answer samples(size_t first, size_t count) const;
    static std::string samplePackage(const std::string& icon) { return "com.example." + icon; }

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string address_;
};

/// A server on loopback that answers every request with the same bytes, whether or not they are HTTP, and
/// hangs up after them: what a broken server or proxy on the way sends.
class RawServer {
public:
    explicit RawServer(std::string answer);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    const std::string& address() const { return address_; }
    /// The target of every request line, in order.
    std::vector<std::string> requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string address_;
};

/// A server that fails for now: with `raw` bytes, one that sends them in place of every answer; else a
/// promotion server that `setUp` has told what to answer.
class FailingServer {
public:
    FailingServer(const std::optional<std::string>& raw, const std::function<void(AppServer&)>& setUp) {
        if (raw) {
            raw_.emplace(*raw);
        } else {
            setUp(app_.emplace());
        }
    }

    std::string address() const { return raw_ ? raw_->address() : app_->address(); }

private:
    std::optional<AppServer> app_;
    std::optional<RawServer> raw_;
};
