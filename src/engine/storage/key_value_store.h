#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// What the game keeps between runs: `settings.json` in the given folder, one flat JSON object.
/// A change is on disk when its setter returns, unless the disk is in the way: then it is written at the next
/// change, or as soon as another program lets go of the folder (or has held it for a few seconds), and the
/// values last for the run meanwhile.
/// A value of another type is converted where that makes sense (true is 1, "7" is 7).
/// The folder may be shared or tampered with: only a plain file of reasonable size is read, links are never
/// followed, nothing waits for long, a file that is there but cannot be read just now is left alone, and an
/// entry of a kind this version does not read is skipped but kept. What is written can always be read back.
class KeyValueStore {
public:
    explicit KeyValueStore(const std::filesystem::path& folder);
    /// Writes what is still unsaved, if it can.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    /// The key is this version's, though it may not have been read yet. Keys that are read or set are too.
    /// Only entries of other keys are ever dropped, and only to keep the file within the size it is read at.
    void claim(std::string_view key);
    /// Called often, as every frame: writes a change that met another program's lock, once the lock is free.
    void saveIfDue();

    /// How a write treats the folder's lock, which copies of the game hold while they write: it waits a
    /// little for it, only looks whether it is free, or goes ahead without it when it is not.
    enum class LockUse { Wait, Look, GoAhead };

    /// The draft that a write starts with is first tried under this name beside the file, then under random
    /// ones. It is always created afresh and never opened through a link.
    static constexpr std::string_view kDraftSuffix = ".draft";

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
    void save(LockUse use);
    /// Once another program has held the lock for long, it is no longer waited for.
    LockUse whileLocked() const;
    void reportWriteTrouble(std::string_view message);
    /// The settings as they are written: compact, and within the size that is read.
    std::string toJson();
    bool isInUse(std::string_view key) const { return inUse_.contains(key); }
    void use(std::string_view key) const {
        if (!isInUse(key)) inUse_.emplace(key);
    }

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> inUse_;
    bool mayWrite_ = true;  // Not while a file that this run cannot read or move is in the way.
    bool unsaved_ = false;
    /// Another program held the folder's lock at the last try. Until it is written, nothing waits for it.
    bool lockWasBusy_ = false;
    std::chrono::steady_clock::time_point lockBusySince_{};
    std::chrono::steady_clock::time_point nextTry_{};
    bool failureReported_ = false;
    /// Once a run is enough to clear what a crash left, however crowded the folder.
    bool sweepDrafts_ = true;
};

}  // namespace engine
