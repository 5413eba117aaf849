/*
 * Switches the game's language. A number from 1 to 13 picks a row of the language list, whose XML
 * file fills the text table. The engine then gets the language code and a function that looks keys
 * up in that table.
 */
#include "game/core/language_manager.h"

#include "engine/files/property_list.h"
#include "game/core/local_manager.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

struct Language {
    std::string_view fileStem;
    std::string_view code;
};

/// By number, from 1.
constexpr Language kLanguages[] = {
    {"zhongwen", "zh-cn"}, {"yingyu", "en"},  {"alaboyu", "ar"}, {"putaoyayu", "pt"}, {"xibanyayu", "es"},
    {"yuenanyu", "vi"},    {"yinniyu", "id"}, {"eyu", "ru"},     {"fayu", "fr"},      {"hanyu", "ko"},
    {"riyu", "ja"},        {"taiyu", "th"},   {"deyu", "de"},
};

}  // namespace

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE language) {
    // Returns before anything here is changed or stored.
    if (language == LANGUAGE_TYPE::System) return SDKManager::getInstance().getLanguage();
    const bool known = language >= LANGUAGE_TYPE::Chinese && language <= LANGUAGE_TYPE::German;
    current_ = known ? language : LANGUAGE_TYPE::English;
    readLanguage();
    // Comes after `current_` is set, because LocalManager asks this class for the number to store.
    LocalManager::getInstance().writeLocal_Language();
}

void LanguageManager::readLanguage() {
    // The rows must keep the order of LANGUAGE_TYPE: French is 9, so index 8 gives "fayu" and
    // "fr".
    const Language& language = kLanguages[static_cast<int>(current_) - 1];
    const Property texts = readPropertyList("language/language_" + std::string(language.fileStem) + ".xml");
    table_.clear();
    // Of two entries with the same id the first one stays.
    for (const Property& text : texts.items) table_.try_emplace(text["id"].text, text["info"].text);
    Engine::current().language() = {std::string(language.code),
                                    [this](const std::string& key) { return getInfo(key); }};
}

std::string LanguageManager::getInfo(std::string_view key) const {
    const auto found = table_.find(key);
    return found == table_.end() ? std::string() : found->second;
}

}  // namespace game
