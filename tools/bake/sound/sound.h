#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bake {

/// One MP3 file that can be made.
struct SoundJob {
    std::string output;                   ///< Relative to the resource folder.
    std::string fingerprint;              ///< Changes whenever the recipe does.
    std::function<std::string()> render;  ///< The file's bytes; always the same, and safe on any thread.
};

/// Reads every `.sounds` file of the folder (see docs/sound.md). This and `render` throw
/// `std::runtime_error` with the file, the line and the reason.
std::vector<SoundJob> planSounds(const std::filesystem::path& soundsFolder);

}  // namespace bake
