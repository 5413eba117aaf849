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
        std::fputs(fmt::format("thimble: {}\n", line).c_str(), stderr);
    }
}

}  // namespace engine::log
