#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The app's files, found by name in the resource folder and then along the search paths.
class Resources {
public:
    explicit Resources(std::filesystem::path folder);

    /// Adds a subfolder to look in, after those already known.
    void addSearchPath(std::string_view subfolder);
    bool exists(std::string_view name);
    /// The file's path. A missing file is a fault.
    std::optional<std::filesystem::path> locate(std::string_view name);
    /// The file's bytes, or its first `most`. A missing file is a fault.
    std::optional<std::string> read(std::string_view name, size_t most = std::string::npos);

    /// Logs that a resource is missing or broken, once for each name.
    void reportFault(std::string_view name, std::string_view reason);
    /// The names reported so far.
    const std::set<std::string>& faults() const { return faults_; }

private:
    const std::optional<std::filesystem::path>& search(std::string_view name);

    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::optional<std::filesystem::path>, std::less<>> searched_;
    std::set<std::string> faults_;
};

}  // namespace engine
