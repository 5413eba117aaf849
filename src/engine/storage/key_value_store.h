#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/files/safe_file.h"

namespace engine {

/// What the game keeps between runs: `settings.json` in the given folder, one flat JSON object.
/// A change is on disk when its setter returns, unless the disk is in the way: then it is written at the next
/// change, or as soon as another program lets go of the folder (or has held it for a few seconds, and again
/// once it lets go), and the values last for the run meanwhile.
/// Several copies of the game may share the folder: each write lays only what this copy has set and not yet
/// written over the file as it stands just then, so what the others wrote meanwhile stays, and of two
/// copies that set one key, the later one wins. A write that went ahead of another program's lock leaves a
/// mark in the file (an entry of its own, which every copy keeps as it keeps others): once the lock is free,
/// a file without that mark was put back by a program that had read it before, and the write is made again.
/// A value of another type is converted where that makes sense (true is 1, "7" is 7).
/// The folder may be shared or tampered with: only a plain file of reasonable size is read, links are never
/// followed, nothing waits for long, a file that cannot be read just now is left alone, one that cannot be
/// read for good is set aside, and an entry of a kind this version does not read is skipped but kept. What
/// is written can always be read back, and the game's own entries never keep it from being written.
class KeyValueStore {
public:
    explicit KeyValueStore(const std::filesystem::path& folder);
    /// Writes what is still unsaved, if it can.
    ~KeyValueStore() noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);

    /// What the game keeps under a key of its own.
    enum class Kind { Flag, Number };
    struct Claim {
        std::string key;
        Kind kind;
    };
    /// The keys are this version's, though they may not have been read yet; keys that are read or set are
    /// too. Only entries of other keys are ever dropped, and only to keep the file within the size it is
    /// read at. What the file holds under a claimed key that the game would never have kept there, such as a
    /// list or a long text, is skipped as of now and never written back.
    void claim(std::span<const Claim> claims);
    /// Called often, as every frame: writes a change that met another program's lock, once the lock is free.
    void saveIfDue();

private:
    /// An entry that this version cannot read (null, a list, an object), written back as it came.
    struct Unread {
        std::string json;
        bool operator==(const Unread&) const = default;
    };
    using Value = std::variant<bool, std::int64_t, double, std::string, Unread>;
    using Values = std::map<std::string, Value, std::less<>>;

    void load();
    /// The entries of a JSON object, or nothing when it is none; `unreadKinds` names the entries of a kind
    /// that this version does not read.
    static std::optional<Values> parse(const std::string& json, std::vector<std::string>& unreadKinds);
    /// Drops what the file holds under a claimed key that the game never keeps there, and names it.
    std::vector<std::string> skipBulk(Values& values) const;
    void moveFileAside(std::string_view reason);
    /// Takes in the file as it stands now, with what this copy has not written yet laid over it, and what it
    /// wrote without the lock where another copy has put back what it held before. Gives whether the file
    /// must change, or the error that stops the write.
    std::error_code takeInFile(bool locked, bool& mustWrite);
    /// A write without the lock leaves a mark of its own in the file, which the copies that read the file
    /// after it keep, as they keep every entry.
    void putMark(Values& values);
    bool holdsMark(const Values& values) const;
    void set(std::string_view key, Value value);
    void save(LockUse lockUse);
    /// How a write meets the folder's lock once it was found busy: it only looks whether it is free, and
    /// once another program has held it for long, what is not on disk yet goes ahead without it.
    void saveWhileBusy();
    bool hasBeenBusyForLong() const;
    void reportWriteTrouble(std::string_view message);
    /// The settings as they are written: compact, and within the size that is read.
    std::string toJson();
    bool isInUse(std::string_view key) const { return inUse_.contains(key); }
    /// The key is one that this version reads or writes, and its entry is never dropped.
    void markInUse(std::string_view key) const {
        if (!isInUse(key)) inUse_.emplace(key);
    }

    std::filesystem::path file_;
    Values values_;
    mutable std::set<std::string, std::less<>> inUse_;
    std::map<std::string, Kind, std::less<>> claims_;
    /// The keys set in this run that are not written yet.
    std::set<std::string, std::less<>> unsaved_;
    /// Those written without the lock, which no write under the lock has found in the file yet, and the key
    /// of the mark that the last such write left there, with the one that the write under way is to leave.
    std::set<std::string, std::less<>> ahead_;
    std::string mark_;
    std::string nextMark_;
    static constexpr std::string_view kAheadMark = "written_ahead_of_lock";
    bool mayWrite_ = true;  // Not while a file that this run cannot read or move is in the way.
    /// Another program held the folder's lock at the last try. Until it is written, nothing waits for it.
    bool lockWasBusy_ = false;
    std::chrono::steady_clock::time_point lockBusySince_{};
    std::chrono::steady_clock::time_point nextTry_{};
    bool failureReported_ = false;
    /// Once a run is enough to clear what a crash left, however crowded the folder.
    bool sweepDrafts_ = true;
};

}  // namespace engine
