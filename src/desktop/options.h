#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace desktop {

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// What the command line asks for.
struct Options {
    std::optional<WindowSize> window;
    int safeTop = 0;
    std::string server;  // Without a closing slash. Empty for the built-in one.
    std::filesystem::path dataFolder;
    bool simulatedAds = false;
    bool verbose = false;
    std::string answer;  // To --help or --version: print it instead of playing.
};

/// A bad option, explained in one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `UsageError`.
Options parseOptions(int argc, const char* const* argv);

}  // namespace desktop
