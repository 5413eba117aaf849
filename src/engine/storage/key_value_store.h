#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// What the game keeps between runs: `settings.json` in the given folder, one flat JSON object.
/// A change is on disk when its setter returns. Trouble with the disk is reported once, and the values
/// then last for the run. A value of another type is converted where that makes sense (true is 1, "7" is 7).
/// The folder may be shared or tampered with: only a plain file of reasonable size is read, links are never
/// followed, nothing waits for long, and an entry of a kind this version does not read is skipped but kept.
class KeyValueStore {
public:
    explicit KeyValueStore(const std::filesystem::path& folder);

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

private:
    /// An entry that this version cannot read (null, a list, an object), written back as it came.
    struct Unread {
        std::string json;
        bool operator==(const Unread&) const = default;
    };
    using Value = std::variant<bool, std::int64_t, double, std::string, Unread>;

    void load();
    bool parse(const std::string& json);
    void moveFileAside(std::string_view reason);
    void set(std::string_view key, Value value);
    void reportWriteTrouble(std::string_view message);
    std::string toJson() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool mayWrite_ = true;  // Not while an unreadable file or another program's lock is in the way.
    bool unsaved_ = false;
    bool failureReported_ = false;
    /// Once a run is enough to clear what a crash left, however crowded the folder.
    bool sweepDrafts_ = true;
};

}  // namespace engine
