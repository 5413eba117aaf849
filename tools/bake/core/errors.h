#pragma once

#include <fmt/core.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

/// A place in a source file. Line 0 stands for the whole file.
struct Location {
    std::string file;
    int line = 0;

    std::string text() const { return line ? fmt::format("{}:{}", file, line) : file; }
};

/// A fault whose message already says where it is.
class SourceError : public std::runtime_error {
public:
    SourceError(const Location& where, const std::string& reason)
        : std::runtime_error(where.text() + ": " + reason) {}
    explicit SourceError(const std::string& message) : std::runtime_error(message) {}
};

/// Throws a reason. The nearest `Errors::attempt` adds the place.
template <typename... Arguments>
[[noreturn]] void fail(fmt::format_string<Arguments...> reason, Arguments&&... arguments) {
    throw std::runtime_error(fmt::format(reason, std::forward<Arguments>(arguments)...));
}

/// Every fault of one run, each told once, so that an artist can mend them all in one go.
class Errors {
public:
    void add(const Location& where, const std::string& reason) { add(SourceError(where, reason).what()); }

    void add(const std::string& message) {
        const std::lock_guard lock(mutex_);
        messages_.insert(message);
    }

    /// Runs `step`, noting what it throws. Returns whether it went well.
    template <typename Step>
    bool attempt(const Location& where, Step&& step) {
        try {
            step();
            return true;
        } catch (const SourceError& error) {
            add(error.what());
        } catch (const std::exception& error) {
            add(where, error.what());
        }
        return false;
    }

    std::vector<std::string> messages() const {
        const std::lock_guard lock(mutex_);
        return {messages_.begin(), messages_.end()};
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> messages_;
};

}  // namespace bake
