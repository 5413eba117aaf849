#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

/// One line a message, on standard error. Safe from any thread.
namespace engine::log {

enum class Level { Debug, Warning };

using Sink = std::function<void(Level, std::string_view)>;

/// Debug lines are dropped unless this is on.
void setVerbose(bool verbose);
/// Sends the lines elsewhere; an empty sink brings standard error back.
void setSink(Sink sink);
void write(Level level, std::string_view line);

/// Outside text made safe for a terminal: its unseen characters but tab (controls, direction overrides, line
/// separators, ...) and its bytes that are not UTF-8 become visible escapes such as \x1b, \u009b and
/// \u202e. Everything logged that came from a server, a file or the Java layer goes through this.
std::string escaped(std::string_view outside);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

/// Something that the user should hear about.
template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::log
