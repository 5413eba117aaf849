/*
 * Finds the game's folders: the resources from where the running program lies, the player's data
 * from the environment, with the home folder to fall back on.
 */
#include "desktop/folders.h"

#include <fmt/core.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "desktop/startup_error.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// Empty unless the variable holds an absolute path.
fs::path folderIn(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative path counts as unset, or the folder would change with the working directory.
    return value && fs::path(value).is_absolute() ? value : "";
}

fs::path homeFolder() {
    if (fs::path home = folderIn("HOME"); !home.empty()) return home;
    // Without HOME the user database decides, and failing that the working directory.
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : ".";
}

}  // namespace

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path findResources() {
    const fs::path usual = programFolder().parent_path() / "res";
    for (const fs::path& folder : {programFolder() / "res", usual}) {
        // With an error code, a folder that cannot be examined is passed over instead of throwing.
        std::error_code ignored;
        if (fs::exists(folder / "icon.png", ignored)) return folder;
    }
    throw StartupError(fmt::format("the resources are not in {}; run ./play to build them", usual.string()));
}

fs::path defaultDataFolder() {
    const fs::path dataHome = folderIn("XDG_DATA_HOME");
    return (dataHome.empty() ? homeFolder() / ".local/share" : dataHome) / "thimble";
}

}  // namespace desktop
