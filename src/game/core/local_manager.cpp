#include "game/core/local_manager.h"

#include <fmt/core.h>

#include "engine/storage/key_value_store.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/collection_manager.h"
#include "game/meta/daily_manager.h"
#include "game/meta/map_manager.h"
#include "game/meta/trophy_manager.h"

namespace game {
namespace {

constexpr const char* kLanguageKey = "language";
constexpr const char* kSoundKey = "sound_flag";
constexpr const char* kDailyTimeKey = "dailyTime";

KeyValueStore& store() { return Engine::current().store(); }

std::string keyOf(const MAP_TYPE& place) { return fmt::format("map{}_open", place.id); }
std::string keyOf(const COLLECT_TYPE& card) { return fmt::format("collection{}_open", card.id); }
std::string keyOf(const DAILY_TYPE& day) { return fmt::format("daily{}_open", day.day); }
std::string keyOf(const TROPHY_TYPE& trophy, std::string_view field) {
    return fmt::format("trophy{}_{}", trophy.id, field);
}

void readOpenFlags(auto& records) {
    for (auto& record : records) record.open = store().getBool(keyOf(record));
}

void writeOpenFlags(const auto& records) {
    for (const auto& record : records) store().setBool(keyOf(record), record.open);
}

void readTrophies() {
    for (TROPHY_TYPE& trophy : TrophyManager::getInstance().trophies()) {
        trophy.x = store().getInt(keyOf(trophy, "x"));
        trophy.y = store().getInt(keyOf(trophy, "y"));
        trophy.open = store().getBool(keyOf(trophy, "open"));
    }
}

/// Every key of the table is the game's, also before it is read: the language is written before the rest is
/// read, and a write that would pass the file's size drops only what is not the game's.
void claimKeys() {
    for (const char* key : {kLanguageKey, kSoundKey, kDailyTimeKey}) store().claim(key);
    for (const MAP_TYPE& place : MapManager::getInstance().places()) store().claim(keyOf(place));
    for (const COLLECT_TYPE& card : CollectionManager::getInstance().cards()) store().claim(keyOf(card));
    for (const DAILY_TYPE& day : DailyManager::getInstance().days()) store().claim(keyOf(day));
    for (const TROPHY_TYPE& trophy : TrophyManager::getInstance().trophies()) {
        for (const char* field : {"x", "y", "open"}) store().claim(keyOf(trophy, field));
    }
}

}  // namespace

void LocalManager::readLocal() {
    claimKeys();
    LanguageManager::getInstance().setCurrentLanguage(
        static_cast<LANGUAGE_TYPE>(store().getInt(kLanguageKey)));
    // A run starts with the whole map open, whatever is stored.
    for (MAP_TYPE& place : MapManager::getInstance().places()) place.open = true;
    readOpenFlags(CollectionManager::getInstance().cards());
    readTrophies();
    DailyManager::getInstance().setDailyTime(store().getInt(kDailyTimeKey));
    readOpenFlags(DailyManager::getInstance().days());
    SoundManager::getInstance().setSoundFlag(store().getBool(kSoundKey, true));
}

void LocalManager::writeLocal_Language() {
    store().setInt(kLanguageKey, static_cast<int>(LanguageManager::getInstance().getCurrentLanguage()));
}

void LocalManager::writeLocal_Map() { writeOpenFlags(MapManager::getInstance().places()); }

void LocalManager::writeLocal_Collect() { writeOpenFlags(CollectionManager::getInstance().cards()); }

void LocalManager::writeLocal_Trophy() {
    for (const TROPHY_TYPE& trophy : TrophyManager::getInstance().trophies()) {
        store().setInt(keyOf(trophy, "x"), trophy.x);
        store().setInt(keyOf(trophy, "y"), trophy.y);
        store().setBool(keyOf(trophy, "open"), trophy.open);
    }
}

void LocalManager::writeLocal_Daily() {
    store().setInt(kDailyTimeKey, DailyManager::getInstance().getDailyTime());
    writeOpenFlags(DailyManager::getInstance().days());
}

void LocalManager::writeLocal_Sound() {
    store().setBool(kSoundKey, SoundManager::getInstance().getSoundFlag());
}

}  // namespace game
