#pragma once

#include <array>
#include <map>

#include "core/oven.h"

namespace bake {

/// Every text of the game in every language, from the `.text` files.
class Texts {
public:
    Texts(const fs::path& folder, Errors& errors);

    bool contains(const std::string& key) const { return entries_.contains(key); }

    /// One table for each language.
    void addTables(Oven& oven) const;

private:
    static constexpr std::size_t kLanguageCount = 13;

    struct Entry {
        Location source;
        std::array<std::string, kLanguageCount> translations;
    };

    void read(const fs::path& file, Errors& errors);
    static void addTranslation(Entry& entry, std::string_view line);
    std::string table(std::size_t language) const;

    fs::path folder_;
    std::map<std::string, Entry> entries_;
};

}  // namespace bake
