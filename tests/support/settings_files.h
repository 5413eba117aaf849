#pragma once

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

/// Compact settings of about `bytes`, just under the size that is read, of which all but the game's own are
/// entries such as a later version might have left. Their language is one that the game corrects as it
/// starts, and so writes the file again.
inline std::string settingsNearTheCap(size_t bytes = 1'000'000) {
    std::string json = R"({"yinsi_agree":true,"language":99,"has_pingfen":true)";
    for (int entry = 0; json.size() + 20 < bytes; ++entry) json += fmt::format(R"(,"later{:06}":1)", entry);
    return json + '}';
}

/// Settings of about `bytes` whose bulk is a text under one of the game's own keys, where the game keeps a
/// flag or a number, beside the given entries (JSON members, each followed by a comma).
inline std::string settingsWithBulkUnder(std::string_view key, std::string_view entries,
                                         size_t bytes = 1'000'000) {
    std::string json = fmt::format(R"({{{}"{}":")", entries, key);
    json.append(bytes > json.size() + 2 ? bytes - json.size() - 2 : 0, 'x');
    return json + "\"}";
}

/// Another program's hold on a folder's lock, which every copy of the game takes to write its settings there,
/// from now until `letGo` or the end of its scope.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : held_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (held_ < 0 || flock(held_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + folder.string());
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { letGo(); }

    void letGo() {
        if (held_ >= 0) close(held_);
        held_ = -1;
    }

private:
    int held_;
};
