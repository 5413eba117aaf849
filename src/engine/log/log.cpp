#include "engine/log/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

std::atomic<bool> verboseOn = false;
std::mutex sinkMutex;
Sink currentSink;

/// The bytes of the whole UTF-8 character that the text starts with, or 0 when it does not start with one.
size_t characterLength(std::string_view text) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    const size_t length = lead >= 0xc2 && lead < 0xe0   ? 2
                          : lead >= 0xe0 && lead < 0xf0 ? 3
                          : lead >= 0xf0 && lead < 0xf5 ? 4
                                                        : 0;
    if (length == 0 || text.size() < length) return 0;
    for (size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xc0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and what lies past U+10FFFF.
    if (lead == 0xe0 && byte(1) < 0xa0) return 0;
    if (lead == 0xed && byte(1) >= 0xa0) return 0;
    if (lead == 0xf0 && byte(1) < 0x90) return 0;
    if (lead == 0xf4 && byte(1) >= 0x90) return 0;
    return length;
}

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
        const auto lead = static_cast<unsigned char>(outside.front());
        const size_t length = characterLength(outside);
        // A byte that is not UTF-8 could be read by a terminal as a control of its own.
        if (length == 0 || (lead < 0x20 && lead != '\t') || lead == 0x7f) {
            safe += fmt::format("\\x{:02x}", lead);
            outside.remove_prefix(1);
        } else if (lead == 0xc2 && static_cast<unsigned char>(outside[1]) < 0xa0) {
            // U+0080 to U+009F, the second set of controls.
            safe += fmt::format("\\u{:04x}", static_cast<unsigned char>(outside[1]));
            outside.remove_prefix(2);
        } else {
            safe += outside.substr(0, length);
            outside.remove_prefix(length);
        }
    }
    return safe;
}

}  // namespace engine::log
