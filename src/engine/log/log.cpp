#include "engine/log/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

std::atomic<bool> verboseOn = false;
std::mutex sinkMutex;
Sink currentSink;

}  // namespace

void setVerbose(bool verbose) { verboseOn = verbose; }

void setSink(Sink sink) {
    const std::scoped_lock lock(sinkMutex);
    currentSink = std::move(sink);
}

void write(Level level, std::string_view line) {
    const std::scoped_lock lock(sinkMutex);
    if (currentSink) {
        currentSink(level, line);
    } else if (level == Level::Warning || verboseOn) {
        // Written whole: a NUL in the line must not end it early.
        const std::string whole = fmt::format("thimble: {}\n", line);
        std::fwrite(whole.data(), 1, whole.size(), stderr);
    }
}

std::string escaped(std::string_view outside) {
    std::string safe;
    safe.reserve(outside.size());
    for (const char byte : outside) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code < 0x20 && byte != '\t') || code == 0x7f) {
            safe += fmt::format("\\x{:02x}", code);
        } else {
            safe += byte;
        }
    }
    return safe;
}

}  // namespace engine::log
