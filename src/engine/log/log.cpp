#include "engine/log/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/text/outside_text.h"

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
    while (!outside.empty()) {
        const Utf8Character character = firstCharacter(outside);
        const auto code = static_cast<unsigned>(character.code);
        const bool shown = character.valid && (code == '\t' || !isUnseen(code));
        // A byte that is not UTF-8 could be read by a terminal as a control of its own.
        if (shown) {
            safe += outside.substr(0, character.length);
        } else if (code < 0x80 || !character.valid) {
            safe += fmt::format("\\x{:02x}", code);
        } else {
            safe += code > 0xffff ? fmt::format("\\U{:08x}", code) : fmt::format("\\u{:04x}", code);
        }
        outside.remove_prefix(character.length);
    }
    return safe;
}

}  // namespace engine::log
