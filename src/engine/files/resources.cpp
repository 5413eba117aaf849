/*
 * Finds resource files by trying the folders in order and remembers the answer for each name.
 * Reading goes through locate, and locate through search, so a missing file is reported in one
 * place.
 */
#include "engine/files/resources.h"

#include <algorithm>
#include <fstream>

#include "engine/log/log.h"

namespace engine {

Resources::Resources(std::filesystem::path folder) : folders_{std::move(folder)} {}

void Resources::addSearchPath(std::string_view subfolder) {
    folders_.push_back(folders_.front() / subfolder);
    // Names that were not found before may be in the new folder.
    searched_.clear();
}

const std::optional<std::filesystem::path>& Resources::search(std::string_view name) {
    if (const auto known = searched_.find(name); known != searched_.end()) return known->second;
    // This empty entry stays when no folder has the file, so a miss is not searched for again
    // until a search path is added.
    auto& found = searched_[std::string(name)];
    for (const auto& folder : folders_) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(folder / name, ignored)) return found = folder / name;
    }
    return found;
}

bool Resources::exists(std::string_view name) { return search(name).has_value(); }

std::optional<std::filesystem::path> Resources::locate(std::string_view name) {
    const auto& path = search(name);
    if (!path) reportFault(name, "no such file");
    return path;
}

std::optional<std::string> Resources::read(std::string_view name, size_t most) {
    const auto path = locate(name);
    if (!path) return {};
    std::error_code error;
    const size_t size = std::filesystem::file_size(*path, error);
    std::string bytes(error ? 0 : std::min(size, most), '\0');
    std::ifstream file(*path, std::ios::binary);
    // An empty file reads zero bytes successfully and gives an empty string; one that shrank after
    // its size was taken comes up short and is a fault.
    if (error || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        reportFault(name, "the file cannot be read");
        return {};
    }
    return bytes;
}

void Resources::reportFault(std::string_view name, std::string_view reason) {
    // Only the first reason given for a name is logged.
    if (faults_.emplace(name).second) log::warning("resource \"{}\": {}", log::escaped(name), reason);
}

}  // namespace engine
