#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/files/json.h"
#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Far above any real settings file: a larger one was not written by the game, and is not taken in.
constexpr size_t kMostBytes = size_t{1} << 20;
/// Another copy of the game holds the folder's lock only while it writes, which takes far less than this.
constexpr auto kLockPatience = std::chrono::milliseconds(500);
constexpr auto kLockPoll = std::chrono::milliseconds(10);
/// Entries nested deeper than this are skipped and not kept, since writing them back would recurse.
constexpr size_t kDeepestKept = 64;
/// A draft is named after the file, with this and a random number.
constexpr std::string_view kDraftInfix = ".draft-";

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
    Descriptor(const fs::path& path, int flags) : number_(open(path.c_str(), flags | O_CLOEXEC)) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (isOpen()) close(number_);
    }

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }
    bool flush() const { return fsync(number_) == 0; }

    /// Waits a little for the lock, never for as long as another program likes.
    Lock lock() const {
        const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
        while (flock(number_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return Lock::Unsupported;
            if (std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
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
    bool exists = false;
    std::string bytes;
    std::string problem;  // Why the bytes were not read; empty when they were.
};

/// Only a plain file of reasonable size is read. A link is not followed, so it cannot lead to a device or to
/// another's file, and a pipe or a device is opened without waiting on it and closed unread.
Found readPlainFile(const fs::path& file) {
    const Descriptor descriptor(file, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (!descriptor.isOpen()) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {.exists = true, .problem = errno == ELOOP ? "it is a link" : lastError().message()};
    }
    struct stat status = {};
    if (fstat(descriptor.number(), &status) != 0) return {.exists = true, .problem = lastError().message()};
    if (!S_ISREG(status.st_mode)) return {.exists = true, .problem = "it is not a plain file"};

    const Found tooLarge{.exists = true, .problem = "it is larger than 1 MB"};
    if (static_cast<std::uintmax_t>(status.st_size) > kMostBytes) return tooLarge;
    std::string bytes;
    if (!descriptor.readAtMost(kMostBytes, bytes)) return {.exists = true, .problem = lastError().message()};
    if (bytes.size() > kMostBytes) return tooLarge;  // It grew since.
    return {.exists = true, .bytes = std::move(bytes)};
}

/// A file of its own beside `file`. It is created afresh, so neither a stale draft nor a link planted under
/// a draft's name is ever opened.
Descriptor createDraft(const fs::path& file, fs::path& draftPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        draftPath = fmt::format("{}{}{:08x}", file.string(), kDraftInfix, random());
        const int number =
            open(draftPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (number >= 0 || errno != EEXIST) return Descriptor(number);
    }
    return Descriptor();
}

/// While the folder's lock is held no copy of the game is writing, so any draft left is from one that died.
void removeStaleDrafts(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kDraftInfix);
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().filename().string().starts_with(prefix)) fs::remove(entry->path(), ignored);
    }
}

/// Whenever the process dies, the file has either its old or its new content. Drafts left by a copy of the
/// game that died are swept away when asked, which takes a look at the whole folder.
std::error_code replaceAtomically(const fs::path& file, std::string_view content, bool& sweepDrafts) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return error;

    const Descriptor folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen()) return lastError();
    const Lock lock = folder.lock();
    if (lock == Lock::Busy) return kFolderLocked;
    if (lock == Lock::Held && std::exchange(sweepDrafts, false)) removeStaleDrafts(file);

    fs::path draftPath;
    const Descriptor draft = createDraft(file, draftPath);
    if (!draft.isOpen()) return lastError();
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

std::string jsonOf(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

/// The first few names, each cut short and made safe for the log.
std::string namesOf(const std::vector<std::string>& names) {
    constexpr size_t kShown = 3;
    constexpr size_t kLongest = 40;
    std::string listed;
    for (size_t i = 0; i < std::min(names.size(), kShown); ++i) {
        std::string_view name = names[i];
        if (name.size() > kLongest) {
            size_t end = kLongest;  // Not inside a character.
            while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) --end;
            name = name.substr(0, end);
        }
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
        document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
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

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const std::string text = getString(key);
    if (text == "true" || text == "false") return text == "true";
    return getInt(key, fallback) != 0;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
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
    const auto entry = values_.find(key);
    if (entry == values_.end()) return std::string(fallback);
    return std::visit(Overloaded{[fallback](const Unread&) { return std::string(fallback); },
                                 [](const auto& value) { return fmt::format("{}", value); }},
                      entry->second);
}

void KeyValueStore::setBool(std::string_view key, bool value) { set(key, value); }

void KeyValueStore::setInt(std::string_view key, int value) { set(key, std::int64_t{value}); }

void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void KeyValueStore::load() {
    const Found found = readPlainFile(file_);
    if (!found.exists) return;
    if (!found.problem.empty()) {
        moveFileAside(found.problem);
    } else if (!parse(found.bytes)) {
        moveFileAside("it is not a JSON object");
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
        } else if (value.IsNumber()) {
            values_.insert_or_assign(std::move(key), value.GetDouble());
        } else if (value.IsString()) {
            values_.insert_or_assign(std::move(key), std::string(textOf(value)));
        } else {
            // Perhaps a later version's: it stays in the file as it is, unless it nests absurdly deep.
            skipped.push_back(key);
            if (nestsWithin(value, kDeepestKept)) {
                values_.insert_or_assign(std::move(key), Unread{jsonOf(value)});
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
        log::warning("cannot read or move {} ({}; {}); settings will not be kept", file_.string(), reason,
                     error.message());
    } else {
        log::warning("cannot read the settings ({}); they were moved to {}", reason, aside.string());
    }
}

void KeyValueStore::set(std::string_view key, Value value) {
    const auto entry = values_.find(key);
    if (entry != values_.end() && entry->second == value && !unsaved_) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    if (!mayWrite_) return;

    const std::error_code error = replaceAtomically(file_, toJson(), sweepDrafts_);
    unsaved_ = static_cast<bool>(error);
    if (error == kFolderLocked) {
        mayWrite_ = false;  // Waiting again at every change would stall the game each time.
        reportWriteTrouble(fmt::format("{} is locked by another program; settings will not be kept this run",
                                       file_.parent_path().string()));
    } else if (error) {
        reportWriteTrouble(
            fmt::format("cannot write {} ({}); settings will not be kept", file_.string(), error.message()));
    }
}

void KeyValueStore::reportWriteTrouble(std::string_view message) {
    if (failureReported_) return;
    failureReported_ = true;
    log::warning("{}", message);
}

std::string KeyValueStore::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    const auto writeText = [&](const std::string& text) { writer.String(text.data(), text.size()); };
    const Overloaded writeValue{
        writeText, [&](bool flag) { writer.Bool(flag); }, [&](std::int64_t number) { writer.Int64(number); },
        [&](double number) { writer.Double(number); },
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
}

}  // namespace engine
