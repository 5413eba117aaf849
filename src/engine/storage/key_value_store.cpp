#include "engine/storage/key_value_store.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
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
/// How often a write that met another program's lock looks whether it is free now.
constexpr auto kLockRetry = std::chrono::milliseconds(250);
/// A lock held for longer is no copy of the game writing, or one on a very slow disk: the settings are then
/// written without it, so that they are on disk whatever holds it. Such a write may race the holder, which
/// may put back what the file held before, so what it wrote counts as written only once a write under the
/// lock has found it in the file.
constexpr auto kLockGivenUp = std::chrono::seconds(3);
/// Entries nested deeper than this are skipped and not kept, since writing them back would recurse.
constexpr size_t kDeepestKept = 64;

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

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

/// The settings as a document, null when they are not JSON. What a hand may have left in the file, such as a
/// comment or a last comma, costs nothing, and a number reads as the very number that it says, so that it is
/// written back as it was; one too large for the reader is read as null, a value of a kind that is skipped.
rapidjson::Document parseObject(std::string_view json) {
    constexpr unsigned kLenient = Json::kStrict | rapidjson::kParseCommentsFlag |
                                  rapidjson::kParseTrailingCommasFlag | rapidjson::kParseNanAndInfFlag;
    return Json::parse<kLenient>(json);
}

/// Text longer than this under a key of the game is no flag or number that the game wrote, and nothing that
/// would read as one: "false", "1" or "-2147483648" are all far shorter.
constexpr size_t longestTextOf(KeyValueStore::Kind kind) {
    return kind == KeyValueStore::Kind::Flag ? 16 : 32;
}

}  // namespace

KeyValueStore::KeyValueStore(const fs::path& folder) : file_(folder / "settings.json") { load(); }

KeyValueStore::~KeyValueStore() noexcept {
    if (unsaved_.empty() && ahead_.empty()) return;
    try {
        // A copy of the game that holds the lock lets go of it soon, even on a slow disk, and the game can
        // afford to wait a little as it ends. A lock held for long is waited for no more.
        if (!lockWasBusy_ || !hasBeenBusyForLong()) save(LockUse::WaitLonger);
        // What the player chose is worth more than another program's lock, once the game ends.
        if (lockWasBusy_) save(LockUse::GoAhead);
    } catch (...) {
        // Only memory running out gets here, as the game ends. A line that needs no memory says so; the
        // folder's name would need escaping first.
        std::fputs("cannot write the settings as the game ends: out of memory\n", stderr);
    }
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    const std::string text = getString(key);
    if (text == "true" || text == "false") return text == "true";
    return getInt(key, fallback) != 0;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    markInUse(key);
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
    markInUse(key);
    const auto entry = values_.find(key);
    if (entry == values_.end()) return std::string(fallback);
    return std::visit(Overloaded{[fallback](const Unread&) { return std::string(fallback); },
                                 [](const auto& value) { return fmt::format("{}", value); }},
                      entry->second);
}

void KeyValueStore::setBool(std::string_view key, bool value) { set(key, value); }

void KeyValueStore::setInt(std::string_view key, int value) { set(key, std::int64_t{value}); }

void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void KeyValueStore::claim(std::span<const Claim> claims) {
    for (const Claim& claim : claims) {
        markInUse(claim.key);
        claims_.insert_or_assign(claim.key, claim.kind);
    }
    const std::vector<std::string> skipped = skipBulk(values_);
    if (!skipped.empty()) {
        log::warning("skipped {} of the settings, which hold what the game never keeps there: {}",
                     skipped.size(), namesOf(skipped));
    }
}

std::vector<std::string> KeyValueStore::skipBulk(Values& values) const {
    std::vector<std::string> skipped;
    for (const auto& [key, kind] : claims_) {
        const auto entry = values.find(key);
        if (entry == values.end()) continue;
        const size_t longest = longestTextOf(kind);
        const bool mayBeTheGames =
            std::visit(Overloaded{[](const Unread&) { return false; },
                                  [longest](const std::string& text) { return text.size() <= longest; },
                                  [](const auto&) { return true; }},
                       entry->second);
        if (mayBeTheGames) continue;
        // Written back, it would only take the room of what the player chooses.
        skipped.push_back(key);
        values.erase(entry);
    }
    return skipped;
}

void KeyValueStore::load() {
    const FoundFile found = readPlainFile(file_, kMostBytes);
    switch (found.kind) {
        case FoundFile::Kind::Absent: return;
        case FoundFile::Kind::Read: {
            std::vector<std::string> unreadKinds;
            std::optional<Values> values = parse(found.bytes, unreadKinds);
            if (!values) return moveFileAside("it is not a JSON object");
            values_ = std::move(*values);
            if (!unreadKinds.empty()) {
                log::warning("skipped {} of the settings, of a kind this version does not read: {}",
                             unreadKinds.size(), namesOf(unreadKinds));
            }
            return;
        }
        case FoundFile::Kind::NotPlain: return moveFileAside(found.problem);
        case FoundFile::Kind::Unreadable:
            // Such as a file that this process may not read: left there, it would keep every later choice
            // of the player from being kept.
            if (!passes(found.error)) return moveFileAside(found.problem);
            // Only for now: the file is kept for a later run, and not written over in this one.
            mayWrite_ = false;
            return log::warning(
                "cannot read {} ({}); it is left as it is, and settings will not be kept this run",
                log::escaped(file_.string()), found.problem);
    }
}

std::optional<KeyValueStore::Values> KeyValueStore::parse(const std::string& json,
                                                          std::vector<std::string>& unreadKinds) {
    const rapidjson::Document document = parseObject(json);
    if (!document.IsObject()) return std::nullopt;

    Values values;
    for (const auto& [name, value] : document.GetObject()) {
        std::string key(textOf(name));
        if (value.IsBool()) {
            values.insert_or_assign(std::move(key), value.GetBool());
        } else if (value.IsInt64()) {
            values.insert_or_assign(std::move(key), value.GetInt64());
        } else if (value.IsNumber() && std::isfinite(value.GetDouble())) {
            values.insert_or_assign(std::move(key), value.GetDouble());
        } else if (value.IsString()) {
            values.insert_or_assign(std::move(key), std::string(textOf(value)));
        } else {
            // Perhaps a later version's: it stays in the file as it is, unless it nests absurdly deep or
            // holds what JSON cannot write, such as NaN.
            unreadKinds.push_back(key);
            std::string kept = nestsWithin(value, kDeepestKept) ? Json::write(value) : std::string();
            if (!kept.empty()) {
                values.insert_or_assign(std::move(key), Unread{std::move(kept)});
            } else {
                values.erase(key);
            }
        }
    }
    return values;
}

void KeyValueStore::moveFileAside(std::string_view reason) {
    std::error_code error;
    const fs::path aside = setAside(file_, ".unreadable-", error);
    if (error) {
        mayWrite_ = false;
        log::warning("cannot read or move {} ({}; {}); settings will not be kept",
                     log::escaped(file_.string()), reason, error.message());
    } else {
        log::warning("cannot read the settings ({}); they were moved to {}", reason,
                     log::escaped(aside.string()));
    }
}

std::error_code KeyValueStore::takeInFile(bool locked, bool& mustWrite) {
    const FoundFile found = readPlainFile(file_, kMostBytes);
    std::optional<Values> current;
    switch (found.kind) {
        case FoundFile::Kind::Absent: break;
        case FoundFile::Kind::Read: {
            std::vector<std::string> unreadKinds;  // Told of as the file was first read.
            current = parse(found.bytes, unreadKinds);
            if (!current) moveFileAside("it is not a JSON object");
            break;
        }
        case FoundFile::Kind::NotPlain: moveFileAside(found.problem); break;
        case FoundFile::Kind::Unreadable:
            // Tried again at the next change; until then, the values last for the run.
            if (passes(found.error)) return found.error;
            moveFileAside(found.problem);
            break;
    }
    if (!mayWrite_) return std::make_error_code(std::errc::permission_denied);
    nextMark_.clear();
    // Without a file to go by, all that this copy knows is written.
    mustWrite = !current;
    if (!current) {
        if (!locked) putMark(values_);
        return {};
    }

    skipBulk(*current);
    // A file that holds the mark of what went ahead was written since only by copies that had read that
    // write, so what they hold is the later choice; one without it was put back by a copy that had read the
    // file before, and what went ahead is laid on it again.
    const bool putBack = !ahead_.empty() && !holdsMark(*current);
    const auto lay = [&](const std::string& key) {
        const auto mine = values_.find(key);
        if (mine == values_.end()) return;
        const auto entry = current->find(key);
        if (entry != current->end() && entry->second == mine->second) return;
        current->insert_or_assign(key, std::move(mine->second));
        mustWrite = true;
    };
    for (const std::string& key : unsaved_) lay(key);
    if (putBack) std::ranges::for_each(ahead_, lay);
    if (!locked && mustWrite) putMark(*current);
    // The mark has done its work once a write under the lock has found it, and goes.
    if (locked && holdsMark(*current)) {
        current->erase(current->find(mark_));
        mustWrite = true;
    }
    values_ = std::move(*current);
    return {};
}

void KeyValueStore::putMark(Values& values) {
    std::random_device random;
    // Each copy's mark is an entry of its own, so that two copies that go ahead in turn keep both.
    if (const auto old = values.find(mark_); !mark_.empty() && old != values.end()) values.erase(old);
    nextMark_ = fmt::format("{}.{:08x}{:08x}", kAheadMark, random(), random());
    values.insert_or_assign(nextMark_, true);
}

bool KeyValueStore::holdsMark(const Values& values) const { return !mark_.empty() && values.contains(mark_); }

void KeyValueStore::set(std::string_view key, Value value) {
    markInUse(key);
    // Also a value that this copy holds already is written: another copy may have set another since.
    values_.insert_or_assign(std::string(key), std::move(value));
    if (!unsaved_.contains(key)) unsaved_.emplace(key);
    // A lock that was busy a moment ago is only looked at, so that a change never waits for it twice.
    if (lockWasBusy_) {
        saveWhileBusy();
    } else {
        save(LockUse::Wait);
    }
}

void KeyValueStore::saveIfDue() {
    if ((unsaved_.empty() && ahead_.empty()) || !lockWasBusy_ || std::chrono::steady_clock::now() < nextTry_)
        return;
    saveWhileBusy();
}

bool KeyValueStore::hasBeenBusyForLong() const {
    return std::chrono::steady_clock::now() - lockBusySince_ >= kLockGivenUp;
}

void KeyValueStore::saveWhileBusy() {
    save(LockUse::Look);
    // Once is enough for each change: what went ahead waits in the file for a write under the lock.
    if (lockWasBusy_ && !unsaved_.empty() && hasBeenBusyForLong()) save(LockUse::GoAhead);
}

void KeyValueStore::save(LockUse lockUse) {
    if (!mayWrite_) return;
    bool tooLarge = false;
    bool locked = false;
    const std::error_code error = updateWhole(
        file_,
        [&](std::optional<std::string>& content, bool underLock) {
            locked = underLock;
            bool mustWrite = false;
            if (const std::error_code refused = takeInFile(underLock, mustWrite)) return refused;
            if (!mustWrite) return std::error_code();
            std::string json = toJson();
            tooLarge = json.size() > kMostBytes;
            if (tooLarge) return std::make_error_code(std::errc::file_too_large);
            content = std::move(json);
            return std::error_code();
        },
        lockUse, sweepDrafts_);
    if (!error && locked) {
        unsaved_.clear();
        ahead_.clear();
        mark_.clear();
    } else if (!error) {
        // Only a write under the lock knows that no other copy puts back an older file over it.
        ahead_.insert(unsaved_.begin(), unsaved_.end());
        unsaved_.clear();
        if (!nextMark_.empty()) mark_ = nextMark_;
    }
    const bool lockMissed = error == folderLocked() || (!error && !locked);
    if (lockMissed && !lockWasBusy_) lockBusySince_ = std::chrono::steady_clock::now();
    lockWasBusy_ = lockMissed;
    nextTry_ = std::chrono::steady_clock::now() + kLockRetry;
    if (!mayWrite_) return;  // Said as the file was found unreadable.
    if (tooLarge) {
        reportWriteTrouble(fmt::format("the settings would be larger than 1 MB, so {} is not written",
                                       log::escaped(file_.string())));
    } else if (lockWasBusy_) {
        reportWriteTrouble(fmt::format(
            "{} is locked by another program; the settings will be written once it is free, or in a few "
            "seconds",
            log::escaped(file_.parent_path().string())));
    } else if (error && passes(error)) {
        reportWriteTrouble(
            fmt::format("cannot write {} for now ({}); the settings will be written at the next change",
                        log::escaped(file_.string()), error.message()));
    } else if (error) {
        reportWriteTrouble(fmt::format(
            "cannot write {} ({}), which will not pass by itself; until it is mended, the settings last for "
            "this run only",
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
