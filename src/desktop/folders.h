#pragma once

#include <filesystem>

namespace desktop {

/// Where the running program lies, whatever the working directory and through any links.
std::filesystem::path programFolder();
/// The folder "res" in or beside the program's folder. Throws `StartupError`.
std::filesystem::path findResources();
/// "thimble" under XDG_DATA_HOME, or under ~/.local/share.
std::filesystem::path defaultDataFolder();

}  // namespace desktop
