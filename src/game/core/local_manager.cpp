#include "game/core/local_manager.h"

#include "engine/storage/key_value_store.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kLanguageKey = "language";
constexpr const char* kSoundKey = "sound_flag";

KeyValueStore& store() { return Engine::current().store(); }

}  // namespace

void LocalManager::readLocal() {
    LanguageManager::getInstance().setCurrentLanguage(
        static_cast<LANGUAGE_TYPE>(store().getInt(kLanguageKey)));
    // TODO(components): map, collection, trophy and daily records, with their writers.
    SoundManager::getInstance().setSoundFlag(store().getBool(kSoundKey, true));
}

void LocalManager::writeLocal_Language() {
    store().setInt(kLanguageKey, static_cast<int>(LanguageManager::getInstance().getCurrentLanguage()));
}

void LocalManager::writeLocal_Sound() {
    store().setBool(kSoundKey, SoundManager::getInstance().getSoundFlag());
}

}  // namespace game
