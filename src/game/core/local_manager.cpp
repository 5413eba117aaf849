#include "game/core/local_manager.h"

#include <fmt/core.h>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/app/game.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/collection_manager.h"
#include "game/meta/daily_manager.h"
#include "game/meta/map_manager.h"
#include "game/meta/ping_fen.h"
#include "game/meta/trophy_manager.h"

namespace game {
namespace {

KeyValueStore& store() { return Engine::current().store(); }

/// Where a value that the game keeps lives during the run. A value that the run does not take from the
/// store has no `put`, and one that its owner writes itself has no `get` either.
template <class T>
struct Kept {
    std::function<T()> get;
    std::function<void(T)> put;
    T absent{};
};
using Flag = Kept<bool>;
using Number = Kept<int>;

struct Row {
    std::string key;
    std::variant<Flag, Number> value;
};

/// The rows that one writeLocal operation writes, and the two keys that their owners read and write.
enum class Group { Language, Map, Collection, Trophies, Daily, Sound, KeptByOwners };

/// A setting is the player's choice, written whenever it is made, also when this run holds that value
/// already: another copy may have stored another since. A record is written only where it changed.
bool isRecord(Group group) {
    return group == Group::Map || group == Group::Collection || group == Group::Trophies ||
           group == Group::Daily;
}

Flag openFlag(bool& open) {
    return {[&open] { return open; }, [&open](bool stored) { open = stored; }};
}

Number number(int& value) {
    return {[&value] { return value; }, [&value](int stored) { value = stored; }};
}

/// Every key that the game keeps, each said once with its kind, in the order in which they are read.
/// Names are built from the record's number in plain decimal: the key of map place 3 is map3_open.
std::vector<Row> rowsOf(Group group) {
    std::vector<Row> rows;
    switch (group) {
        case Group::Language:
            rows.push_back(
                {"language",
                 Number{[] { return static_cast<int>(LanguageManager::getInstance().getCurrentLanguage()); },
                        [](int stored) {
                            LanguageManager::getInstance().setCurrentLanguage(
                                static_cast<LANGUAGE_TYPE>(stored));
                        }}});
            break;
        case Group::Map:
            // Written but not read: a run starts with the whole map open, whatever is stored.
            for (MAP_TYPE& place : MapManager::getInstance().places())
                rows.push_back({fmt::format("map{}_open", place.id), Flag{[&place] { return place.open; }}});
            break;
        case Group::Collection:
            for (COLLECT_TYPE& card : CollectionManager::getInstance().cards())
                rows.push_back({fmt::format("collection{}_open", card.id), openFlag(card.open)});
            break;
        case Group::Trophies:
            for (TROPHY_TYPE& trophy : TrophyManager::getInstance().trophies()) {
                rows.push_back({fmt::format("trophy{}_x", trophy.id), number(trophy.x)});
                rows.push_back({fmt::format("trophy{}_y", trophy.id), number(trophy.y)});
                rows.push_back({fmt::format("trophy{}_open", trophy.id), openFlag(trophy.open)});
            }
            break;
        case Group::Daily:
            rows.push_back(
                {"dailyTime", Number{[] { return DailyManager::getInstance().getDailyTime(); },
                                     [](int stored) { DailyManager::getInstance().setDailyTime(stored); }}});
            for (DAILY_TYPE& day : DailyManager::getInstance().days())
                rows.push_back({fmt::format("daily{}_open", day.day), openFlag(day.open)});
            break;
        case Group::Sound:
            rows.push_back(
                {"sound_flag",
                 Flag{[] { return SoundManager::getInstance().getSoundFlag(); },
                      [](bool stored) { SoundManager::getInstance().setSoundFlag(stored); }, true}});
            break;
        case Group::KeptByOwners:
            for (const char* key : {kConsentKey, PingFenManager::kRatedKey}) rows.push_back({key, Flag{}});
            break;
    }
    return rows;
}

constexpr Group kEveryGroup[] = {Group::Language, Group::Map,   Group::Collection,  Group::Trophies,
                                 Group::Daily,    Group::Sound, Group::KeptByOwners};

/// Every key is the game's from the start, also before it is read: the language is written before the rest
/// is read, and a write that would pass the file's size drops only what is not the game's.
void claimEveryKey() {
    std::vector<KeyValueStore::Claim> claims;
    for (const Group group : kEveryGroup) {
        for (const Row& row : rowsOf(group)) {
            const bool isFlag = std::holds_alternative<Flag>(row.value);
            claims.push_back({row.key, isFlag ? KeyValueStore::Kind::Flag : KeyValueStore::Kind::Number});
        }
    }
    store().claim(claims);
}

std::optional<int> valueOf(const Row& row) {
    if (const auto* flag = std::get_if<Flag>(&row.value); flag && flag->get) return flag->get() ? 1 : 0;
    if (const auto* value = std::get_if<Number>(&row.value); value && value->get) return value->get();
    return std::nullopt;
}

/// What the store holds under the row's key, a flag as 0 or 1.
int storedValueOf(const Row& row) {
    if (const auto* flag = std::get_if<Flag>(&row.value))
        return store().getBool(row.key, flag->absent) ? 1 : 0;
    return store().getInt(row.key, std::get<Number>(row.value).absent);
}

void read(Group group) {
    for (const Row& row : rowsOf(group)) {
        if (const auto* flag = std::get_if<Flag>(&row.value); flag && flag->put)
            flag->put(storedValueOf(row) != 0);
        if (const auto* value = std::get_if<Number>(&row.value); value && value->put)
            value->put(storedValueOf(row));
    }
}

/// What the store holds of each record as the run starts, also of those that it does not load.
void recordAsStored(std::map<std::string, int, std::less<>>& recorded) {
    for (const Group group : kEveryGroup) {
        if (!isRecord(group)) continue;
        for (const Row& row : rowsOf(group)) recorded.insert_or_assign(row.key, storedValueOf(row));
    }
}

void write(Group group, std::map<std::string, int, std::less<>>& recorded) {
    for (const Row& row : rowsOf(group)) {
        const std::optional<int> value = valueOf(row);
        if (!value) continue;
        if (isRecord(group)) {
            const auto known = recorded.find(row.key);
            if (known != recorded.end() && known->second == *value) continue;
            recorded.insert_or_assign(row.key, *value);
        }
        if (std::holds_alternative<Flag>(row.value)) {
            store().setBool(row.key, *value != 0);
        } else {
            store().setInt(row.key, *value);
        }
    }
}

}  // namespace

void LocalManager::readLocal() {
    claimEveryKey();
    recordAsStored(recorded_);
    // The language comes first, so that the text table is there before any view asks for a text.
    reading_ = true;
    read(Group::Language);
    reading_ = false;
    for (MAP_TYPE& place : MapManager::getInstance().places()) place.open = true;
    for (const Group group : {Group::Collection, Group::Trophies, Group::Daily, Group::Sound}) read(group);
}

void LocalManager::writeLocal_Language() {
    // Taking in the stored language stores it again, which is no choice of this run's: written, it would put
    // back what this run read over what another copy may have chosen since.
    const int language = static_cast<int>(LanguageManager::getInstance().getCurrentLanguage());
    if (reading_ && store().getInt("language") == language) return;
    write(Group::Language, recorded_);
}

void LocalManager::writeLocal_Map() { write(Group::Map, recorded_); }

void LocalManager::writeLocal_Collect() { write(Group::Collection, recorded_); }

void LocalManager::writeLocal_Trophy() { write(Group::Trophies, recorded_); }

void LocalManager::writeLocal_Daily() { write(Group::Daily, recorded_); }

void LocalManager::writeLocal_Sound() { write(Group::Sound, recorded_); }

}  // namespace game
