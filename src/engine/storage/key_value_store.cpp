#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/files/json.h"
#include "engine/log/log.h"
#include "engine/text/outside_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Far above any real settings file: a larger one was not written by the game, and is not taken in.
constexpr size_t kMostBytes = size_t{1} << 20;
/// Another copy of the game holds the folder's lock only while it writes, which takes far less than this.
constexpr auto kLockPatience = std::chrono::milliseconds(200);
constexpr auto kLockPoll = std::chrono::milliseconds(10);
/// How often a write that met another program's lock looks whether it is free now.
constexpr auto kLockRetry = std::chrono::milliseconds(250);
/// A lock held for longer is no copy of the game writing. The lock only keeps copies of the game from
/// sweeping each other's drafts, and every write replaces the file whole, so the settings are then written
/// without it.
constexpr auto kLockGivenUp = std::chrono::seconds(3);
/// Entries nested deeper than this are skipped and not kept, since writing them back would recurse.
constexpr size_t kDeepestKept = 64;

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

std::error_code lastError() { return {errno, std::generic_category()}; }

/// What replaceAtomically gives when another program keeps the folder locked.
const std::error_code kFolderLocked = std::make_error_code(std::errc::timed_out);

enum class Lock { Held, Busy, Unsupported };

/// An open file or folder.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number_(number) {}
    /// Opened again when a signal came in the way; `errno` tells why it is not open.
    Descriptor(const fs::path& path, int flags, mode_t mode = 0) {
        do {
            number_ = open(path.c_str(), flags | O_CLOEXEC, mode);
        } while (number_ < 0 && errno == EINTR);
    }
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (isOpen()) close(number_);
    }

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }
    bool flush() const { return fsync(number_) == 0; }

    /// Waits a little for the lock, if at all, never for as long as another program likes.
    Lock lock(bool mayWait) const {
        const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
        while (flock(number_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return Lock::Unsupported;
            if (!mayWait || std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
            std::this_thread::sleep_for(kLockPoll);
        }
        return Lock::Held;
    }

    bool writeAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = write(number_, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(written);
        }
        return true;
    }

    /// Reads on to the end, or until more than `most` bytes have come; false on a read error.
    bool readAtMost(size_t most, std::string& bytes) const {
        char chunk[1 << 16];
        while (bytes.size() <= most) {
            const ssize_t got = read(number_, chunk, std::min(sizeof chunk, most + 1 - bytes.size()));
            if (got == 0) return true;
            if (got < 0 && errno != EINTR) return false;
            if (got > 0) bytes.append(chunk, got);
        }
        return true;
    }

private:
    int number_;
};

/// What lies where the settings should be.
struct Found {
    enum class Kind {
        Absent,
        Read,
        /// There, and plainly not settings: not a plain file, or far too large.
        NotSettings,
        /// A plain file that cannot be read just now, such as when the process has no descriptor to spare or
        /// the disk fails. It may be the player's settings all the same.
        Unreadable,
    };
    Kind kind = Kind::Absent;
    std::string bytes;
    std::string problem;  // Why the bytes were not read.
};

Found unreadable() { return {.kind = Found::Kind::Unreadable, .problem = lastError().message()}; }

/// Whatever made the file fail to open, a link, a pipe, a socket or a device in its place is no settings.
Found whyNotOpened(const fs::path& file) {
    const int openError = errno;
    if (openError == ENOENT || openError == ENOTDIR) return {};
    struct stat status = {};
    if (lstat(file.c_str(), &status) != 0) return errno == ENOENT ? Found{} : unreadable();
    if (S_ISLNK(status.st_mode)) return {.kind = Found::Kind::NotSettings, .problem = "it is a link"};
    if (!S_ISREG(status.st_mode))
        return {.kind = Found::Kind::NotSettings, .problem = "it is not a plain file"};
    errno = openError;
    return unreadable();
}

/// Only a plain file of reasonable size is read. A link is not followed, so it cannot lead to a device or to
/// another's file, and a pipe or a device is opened without waiting on it and closed unread.
Found readPlainFile(const fs::path& file) {
    const Descriptor descriptor(file, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (!descriptor.isOpen()) return whyNotOpened(file);

    struct stat status = {};
    if (fstat(descriptor.number(), &status) != 0) return unreadable();
    if (!S_ISREG(status.st_mode))
        return {.kind = Found::Kind::NotSettings, .problem = "it is not a plain file"};
    const Found tooLarge{.kind = Found::Kind::NotSettings, .problem = "it is larger than 1 MB"};
    if (static_cast<std::uintmax_t>(status.st_size) > kMostBytes) return tooLarge;
    std::string bytes;
    if (!descriptor.readAtMost(kMostBytes, bytes)) return unreadable();
    if (bytes.size() > kMostBytes) return tooLarge;  // It grew since.
    return {.kind = Found::Kind::Read, .bytes = std::move(bytes)};
}

/// A file of its own beside `file`. It is created afresh, so neither a stale draft nor a link planted under
/// a draft's name is ever opened: a name that is taken gives way to a random one.
Descriptor createDraft(const fs::path& file, fs::path& draftPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        draftPath = file.string() + std::string(KeyValueStore::kDraftSuffix);
        if (attempt > 0) draftPath += fmt::format("-{:08x}", random());
        Descriptor draft(draftPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        if (draft.isOpen() || errno != EEXIST) return draft;
    }
    return Descriptor();
}

/// While the folder's lock is held no copy of the game is writing, so any draft left is from one that died.
/// Only plain files are drafts of ours; whatever else stands under such a name is left alone.
void removeStaleDrafts(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(KeyValueStore::kDraftSuffix);
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        const bool isDraft = entry->path().filename().string().starts_with(prefix) &&
                             fs::is_regular_file(entry->symlink_status(ignored));
        if (isDraft) fs::remove(entry->path(), ignored);
    }
}

/// Whenever the process dies, the file has either its old or its new content. Drafts left by a copy of the
/// game that died are swept away when asked, which takes a look at the whole folder.
std::error_code replaceAtomically(const fs::path& file, std::string_view content, KeyValueStore::LockUse use,
                                  bool& sweepDrafts) {
    using enum KeyValueStore::LockUse;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return error;

    const Descriptor folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen()) return lastError();
    const Lock lock = folder.lock(use == Wait);
    if (lock == Lock::Busy && use != GoAhead) return kFolderLocked;
    if (lock == Lock::Held && std::exchange(sweepDrafts, false)) removeStaleDrafts(file);

    fs::path draftPath;
    const Descriptor draft = createDraft(file, draftPath);
    if (!draft.isOpen()) return lastError();
    // The settings keep whatever permissions the player gave the file.
    struct stat old = {};
    if (lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(draft.number(), old.st_mode & 07777);
    if (draft.writeAll(content) && draft.flush()) {
        fs::rename(draftPath, file, error);  // Over a link planted as the file, not through it.
    } else {
        error = lastError();
    }
    std::error_code ignored;
    if (error) fs::remove(draftPath, ignored);
    folder.flush();
    return error;
}

std::string_view textOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

/// Whether lists and objects nest no deeper than `levels` in the value, found without recursion.
bool nestsWithin(const rapidjson::Value& value, size_t levels) {
    std::vector<std::pair<const rapidjson::Value*, size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [next, depth] = pending.back();
        pending.pop_back();
        if (depth > levels) return false;
        if (next->IsArray()) {
            for (const auto& element : next->GetArray()) pending.emplace_back(&element, depth + 1);
        } else if (next->IsObject()) {
            for (const auto& member : next->GetObject()) pending.emplace_back(&member.value, depth + 1);
        }
    }
    return true;
}

/// The first few names, each cut short and made safe for the log.
std::string namesOf(const std::vector<std::string>& names) {
    constexpr size_t kShown = 3;
    constexpr size_t kLongest = 40;
    std::string listed;
    for (size_t i = 0; i < std::min(names.size(), kShown); ++i) {
        const std::string_view name = wholeCharacters(names[i], kLongest);
        listed += fmt::format("{}\"{}{}\"", i == 0 ? "" : ", ", log::escaped(name),
                              name.size() < names[i].size() ? "..." : "");
    }
    if (names.size() > kShown) listed += fmt::format(" and {} more", names.size() - kShown);
    return listed;
}

/// The settings as a document, null when they are not JSON. A number too large for the reader is JSON all the
/// same: it is read as null, a value of a kind that is skipped, so that it costs nothing else in the file.
rapidjson::Document parseObject(std::string json) {
    constexpr int kMostHugeNumbers = 64;
    for (int huge = 0; huge <= kMostHugeNumbers; ++huge) {
        rapidjson::Document document;
        // What a hand may have left in the file, such as a comment or a last comma, costs nothing either.
        constexpr unsigned kLenient = rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
                                      rapidjson::kParseTrailingCommasFlag | rapidjson::kParseNanAndInfFlag;
        document.Parse<kLenient>(json.data(), json.size());
        if (!document.HasParseError()) return document;
        if (document.GetParseError() != rapidjson::kParseErrorNumberTooBig) break;
        const size_t from = document.GetErrorOffset();
        const size_t to = std::min(json.find_first_not_of("+-0123456789.eE", from), json.size());
        json.replace(from, to - from, "null");
    }
    return rapidjson::Document();
}

}  // namespace

KeyValueStore::KeyValueStore(const fs::path& folder) : file_(folder / "settings.json") { load(); }

KeyValueStore::~KeyValueStore() {
    // What the player chose is worth more than another program's lock, once the game ends.
    if (unsaved_) save(lockWasBusy_ ? LockUse::GoAhead : LockUse::Wait);
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const std::string text = getString(key);
    if (text == "true" || text == "false") return text == "true";
    return getInt(key, fallback) != 0;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    use(key);
    const auto entry = values_.find(key);
    if (entry == values_.end()) return fallback;
    const auto fromText = [fallback](const std::string& text) {
        int number = fallback;
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    };
    const auto fromNumber = [](double number) {
        return static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
    };
    return std::visit(Overloaded{fromText, fromNumber, [fallback](const Unread&) { return fallback; }},
                      entry->second);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    use(key);
    const auto entry = values_.find(key);
    if (entry == values_.end()) return std::string(fallback);
    return std::visit(Overloaded{[fallback](const Unread&) { return std::string(fallback); },
                                 [](const auto& value) { return fmt::format("{}", value); }},
                      entry->second);
}

void KeyValueStore::setBool(std::string_view key, bool value) { set(key, value); }

void KeyValueStore::setInt(std::string_view key, int value) { set(key, std::int64_t{value}); }

void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void KeyValueStore::claim(std::string_view key) { use(key); }

void KeyValueStore::load() {
    const Found found = readPlainFile(file_);
    switch (found.kind) {
        case Found::Kind::Absent: return;
        case Found::Kind::Read:
            if (!parse(found.bytes)) moveFileAside("it is not a JSON object");
            return;
        case Found::Kind::NotSettings: return moveFileAside(found.problem);
        case Found::Kind::Unreadable:
            // Perhaps only for now: the file is kept for a later run, and not written over in this one.
            mayWrite_ = false;
            return log::warning(
                "cannot read {} ({}); it is left as it is, and settings will not be kept this run",
                log::escaped(file_.string()), found.problem);
    }
}

bool KeyValueStore::parse(const std::string& json) {
    const rapidjson::Document document = parseObject(json);
    if (!document.IsObject()) return false;

    std::vector<std::string> skipped;
    for (const auto& [name, value] : document.GetObject()) {
        std::string key(textOf(name));
        if (value.IsBool()) {
            values_.insert_or_assign(std::move(key), value.GetBool());
        } else if (value.IsInt64()) {
            values_.insert_or_assign(std::move(key), value.GetInt64());
        } else if (value.IsNumber() && std::isfinite(value.GetDouble())) {
            values_.insert_or_assign(std::move(key), value.GetDouble());
        } else if (value.IsString()) {
            values_.insert_or_assign(std::move(key), std::string(textOf(value)));
        } else {
            // Perhaps a later version's: it stays in the file as it is, unless it nests absurdly deep or
            // holds what JSON cannot write, such as NaN.
            skipped.push_back(key);
            std::string kept = nestsWithin(value, kDeepestKept) ? Json::write(value) : std::string();
            if (!kept.empty()) {
                values_.insert_or_assign(std::move(key), Unread{std::move(kept)});
            } else {
                values_.erase(key);
            }
        }
    }
    if (!skipped.empty()) {
        log::warning("skipped {} of the settings, of a kind this version does not read: {}", skipped.size(),
                     namesOf(skipped));
    }
    return true;
}

void KeyValueStore::moveFileAside(std::string_view reason) {
    std::error_code error;
    fs::path aside;
    int number = 0;
    do {
        aside = fmt::format("{}.unreadable-{}", file_.string(), ++number);
    } while (fs::exists(fs::symlink_status(aside, error)));

    // This moves a link or a pipe itself, never what it leads to.
    fs::rename(file_, aside, error);
    if (error) {
        mayWrite_ = false;
        log::warning("cannot read or move {} ({}; {}); settings will not be kept",
                     log::escaped(file_.string()), reason, error.message());
    } else {
        log::warning("cannot read the settings ({}); they were moved to {}", reason,
                     log::escaped(aside.string()));
    }
}

void KeyValueStore::set(std::string_view key, Value value) {
    use(key);
    const auto entry = values_.find(key);
    if (entry != values_.end() && entry->second == value && !unsaved_) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
    // A lock that was busy a moment ago is only looked at, so that a change never waits for it twice.
    save(lockWasBusy_ ? whileLocked() : LockUse::Wait);
}

void KeyValueStore::saveIfDue() {
    if (!unsaved_ || !lockWasBusy_ || std::chrono::steady_clock::now() < nextTry_) return;
    save(whileLocked());
}

KeyValueStore::LockUse KeyValueStore::whileLocked() const {
    return std::chrono::steady_clock::now() - lockBusySince_ < kLockGivenUp ? LockUse::Look
                                                                            : LockUse::GoAhead;
}

void KeyValueStore::save(LockUse use) {
    if (!mayWrite_) return;
    const std::string json = toJson();
    if (json.size() > kMostBytes) {
        return reportWriteTrouble(fmt::format("the settings would be larger than 1 MB, so {} is not written",
                                              log::escaped(file_.string())));
    }
    const std::error_code error = replaceAtomically(file_, json, use, sweepDrafts_);
    unsaved_ = static_cast<bool>(error);
    if (error == kFolderLocked && !lockWasBusy_) lockBusySince_ = std::chrono::steady_clock::now();
    lockWasBusy_ = error == kFolderLocked;
    nextTry_ = std::chrono::steady_clock::now() + kLockRetry;
    if (lockWasBusy_) {
        reportWriteTrouble(fmt::format(
            "{} is locked by another program; the settings will be written once it is free, or in a few "
            "seconds",
            log::escaped(file_.parent_path().string())));
    } else if (error) {
        reportWriteTrouble(
            fmt::format("cannot write {} ({}); the settings will be written at the next change",
                        log::escaped(file_.string()), error.message()));
    }
}

void KeyValueStore::reportWriteTrouble(std::string_view message) {
    if (failureReported_) return;
    failureReported_ = true;
    log::warning("{}", message);
}

std::string KeyValueStore::toJson() {
    const auto write = [this] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        const auto writeText = [&](const std::string& text) { writer.String(text.data(), text.size()); };
        const Overloaded writeValue{
            writeText, [&](bool flag) { writer.Bool(flag); },
            [&](std::int64_t number) { writer.Int64(number); }, [&](double number) { writer.Double(number); },
            [&](const Unread& entry) {
                writer.RawValue(entry.json.data(), entry.json.size(), rapidjson::kNullType);
            }};
        writer.StartObject();
        for (const auto& [key, value] : values_) {
            writeText(key);
            std::visit(writeValue, value);
        }
        writer.EndObject();
        return std::string(buffer.GetString(), buffer.GetSize()) + '\n';
    };
    std::string json = write();
    if (json.size() <= kMostBytes) return json;

    // What the file would not be read back with is worth less than what the player chose.
    std::vector<std::string> dropped;
    std::erase_if(values_, [&](const auto& entry) {
        const bool drop = !isInUse(entry.first);
        if (drop) dropped.push_back(entry.first);
        return drop;
    });
    if (!dropped.empty()) {
        log::warning("dropped {} settings that this version does not use, to keep the file under 1 MB: {}",
                     dropped.size(), namesOf(dropped));
        json = write();
    }
    return json;
}

}  // namespace engine
