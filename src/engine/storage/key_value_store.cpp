#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>

#include "engine/files/json.h"
#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

/// An open file or folder.
class Descriptor {
public:
    Descriptor(const fs::path& path, int flags) : number_(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) close(number_);
    }

    bool isOpen() const { return number_ >= 0; }
    void lock() const { flock(number_, LOCK_EX); }
    bool flush() const { return fsync(number_) == 0; }
    bool writeAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = write(number_, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(written);
        }
        return true;
    }

private:
    int number_;
};

std::error_code lastError() { return {errno, std::generic_category()}; }

/// Whenever the process dies, the file has either its old or its new content.
std::error_code replaceAtomically(const fs::path& file, std::string_view content) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return error;

    const Descriptor folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen()) return lastError();
    folder.lock();  // A second copy of the game uses the same draft.

    const fs::path draftPath = file.string() + ".new";
    const Descriptor draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
    if (!draft.isOpen() || !draft.writeAll(content) || !draft.flush()) return lastError();
    fs::rename(draftPath, file, error);
    folder.flush();
    return error;
}

std::string_view textOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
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
    return std::visit(Overloaded{fromText, fromNumber}, entry->second);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return std::string(fallback);
    return std::visit([](const auto& value) { return fmt::format("{}", value); }, entry->second);
}

void KeyValueStore::setBool(std::string_view key, bool value) { set(key, value); }

void KeyValueStore::setInt(std::string_view key, int value) { set(key, std::int64_t{value}); }

void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void KeyValueStore::load() {
    std::error_code ignored;
    if (!fs::exists(file_, ignored)) return;

    std::ostringstream json;
    json << std::ifstream(file_, std::ios::binary).rdbuf();
    if (parse(json.str())) return;
    values_.clear();
    moveFileAside();
}

bool KeyValueStore::parse(const std::string& json) {
    const rapidjson::Document document = Json::parse(json);
    if (!document.IsObject()) return false;

    for (const auto& [name, value] : document.GetObject()) {
        Value& slot = values_[std::string(textOf(name))];
        if (value.IsBool()) {
            slot = value.GetBool();
        } else if (value.IsInt64()) {
            slot = value.GetInt64();
        } else if (value.IsNumber()) {
            slot = value.GetDouble();
        } else if (value.IsString()) {
            slot = std::string(textOf(value));
        } else {
            return false;
        }
    }
    return true;
}

void KeyValueStore::moveFileAside() {
    std::error_code error;
    fs::path aside;
    int number = 0;
    do {
        aside = fmt::format("{}.unreadable-{}", file_.string(), ++number);
    } while (fs::exists(aside, error));

    fs::rename(file_, aside, error);
    if (error) {
        mayWrite_ = false;
        log::warning("cannot read or move {} ({}); settings will not be kept", file_.string(),
                     error.message());
    } else {
        log::warning("cannot read the settings; they were moved to {}", aside.string());
    }
}

void KeyValueStore::set(std::string_view key, Value value) {
    const auto entry = values_.find(key);
    if (entry != values_.end() && entry->second == value && !unsaved_) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    if (!mayWrite_) return;

    const std::error_code error = replaceAtomically(file_, toJson());
    unsaved_ = static_cast<bool>(error);
    if (error && !failureReported_) {
        failureReported_ = true;
        log::warning("cannot write {} ({}); settings will not be kept", file_.string(), error.message());
    }
}

std::string KeyValueStore::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    const auto writeText = [&](const std::string& text) { writer.String(text.data(), text.size()); };
    const Overloaded writeValue{writeText, [&](bool flag) { writer.Bool(flag); },
                                [&](std::int64_t number) { writer.Int64(number); },
                                [&](double number) { writer.Double(number); }};
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writeText(key);
        std::visit(writeValue, value);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + '\n';
}

}  // namespace engine
