#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/core/singleton.h"

namespace game {

/// The numbers are stored, and are the tags of the language picker's buttons.
enum class LANGUAGE_TYPE {
    System = 0,
    Chinese = 1,
    English = 2,
    Arabic = 3,
    Portuguese = 4,
    Spanish = 5,
    Vietnamese = 6,
    Indonesian = 7,
    Russian = 8,
    French = 9,
    Korean = 10,
    Japanese = 11,
    Thai = 12,
    German = 13,
};

/// Holds the current language and its table of texts.
class LanguageManager : public Singleton<LanguageManager> {
public:
    /// Loads the language's table and stores the choice. `System` asks the device; a number that is no
    /// language gives English.
    void setCurrentLanguage(LANGUAGE_TYPE language);
    LANGUAGE_TYPE getCurrentLanguage() const { return current_; }
    void readLanguage();
    /// The text of a key, or the empty text.
    std::string getInfo(std::string_view key) const;

private:
    LANGUAGE_TYPE current_ = LANGUAGE_TYPE::Chinese;
    std::map<std::string, std::string, std::less<>> table_;
};

}  // namespace game
