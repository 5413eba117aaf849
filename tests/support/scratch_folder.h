/*
 * Gives tests a temporary folder of their own, with short cuts to write and read files by names
 * relative to it. The folder's lifetime is that of the object, which therefore cannot be copied.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// Empty when there is no such file.
inline std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    // A file that cannot be opened inserts nothing, which leaves the text empty.
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

/// A fresh temporary folder that goes, with all that is in it, when the test ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "thimble-XXXXXX";
        // `mkdtemp` replaces the X's in place, so it needs a writable string.
        path_ = mkdtemp(pattern.data());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // Taking an error code keeps `remove_all` from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    std::filesystem::path write(const std::filesystem::path& name, std::string_view content) const {
        // Lets a name such as "a/b.json" bring its own folders.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << content;
        return path_ / name;
    }

    std::string read(const std::filesystem::path& name) const { return contentOf(path_ / name); }

private:
    std::filesystem::path path_;
};
