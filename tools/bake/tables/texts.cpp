/*
 * Gathers texts under their keys, then writes one XML table per language. The constructor reads
 * all files before it looks for gaps, and reports faults in the lines through Errors instead of
 * stopping at the first. kLanguages ties the parts together: a language's index there is also its
 * index in an entry's translations and in the jobs of addTables.
 */
#include "tables/texts.h"

#include <glib.h>

#include <algorithm>

#include "core/words.h"
#include "core/xml.h"

namespace bake {
namespace {

/// A language's code in the sources, and its name in the file that the game asks for.
struct Language {
    std::string_view code;
    std::string_view stem;
};

constexpr Language kLanguages[] = {
    {"zh", "zhongwen"}, {"en", "yingyu"},  {"ar", "alaboyu"}, {"pt", "putaoyayu"}, {"es", "xibanyayu"},
    {"vi", "yuenanyu"}, {"id", "yinniyu"}, {"ru", "eyu"},     {"fr", "fayu"},      {"ko", "hanyu"},
    {"ja", "riyu"},     {"th", "taiyu"},   {"de", "deyu"},
};

// Turns each backslash followed by n into a real line break.
std::string withLineBreaks(std::string_view text) {
    std::string lines;
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n")) {
        (lines += text.substr(0, at)) += '\n';
        text.remove_prefix(at + 2);
    }
    return lines += text;
}

}  // namespace

Texts::Texts(const fs::path& folder, Errors& errors) : folder_(folder) {
    static_assert(std::size(kLanguages) == kLanguageCount);
    for (const auto& file : findFiles(folder, ".text")) read(file, errors);
    for (const auto& [key, entry] : entries_) {
        std::string missing;
        for (std::size_t i = 0; i < kLanguageCount; ++i) {
            // A rejected line leaves its translation empty, so it shows up here as well.
            if (entry.translations[i].empty()) missing += fmt::format(" {}", kLanguages[i].code);
        }
        if (!missing.empty()) errors.add(entry.source, fmt::format("'{}' has no text in{}", key, missing));
    }
}

void Texts::read(const fs::path& file, Errors& errors) {
    // Takes the lines below a repeated heading, so that they neither change the first entry nor
    // count as lines without a key.
    Entry repeated;
    Entry* entry = nullptr;
    Location where{file};
    for (const auto& raw : split(readFile(file), '\n')) {
        // Counted before blank lines and remarks are skipped, so that they do not upset the
        // numbering in errors.
        ++where.line;
        const std::string_view line = trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        errors.attempt(where, [&] {
            if (const auto key = parseHeading(line)) {
                const auto [place, added] = entries_.insert({*key, {where}});
                entry = added ? &place->second : &(repeated = {});
                if (!added) fail("'{}' is also given at {}", *key, place->second.source.text());
            } else if (entry) {
                addTranslation(*entry, line);
            } else {
                fail("a text needs a [key] above it");
            }
        });
    }
}

void Texts::addTranslation(Entry& entry, std::string_view line) {
    // A view need not end in a zero byte, so the length is passed.
    if (!g_utf8_validate(line.data(), std::ssize(line), nullptr)) fail("the line is not UTF-8");
    const std::string_view code = line.substr(0, line.find_first_of(kSpaces));
    const auto* language = std::ranges::find(kLanguages, code, &Language::code);
    if (language == std::end(kLanguages)) fail("unknown language '{}'", code);
    std::string& translation = entry.translations[language - kLanguages];
    // Empty stands for not given yet, so a code without text is no fault here but is reported by
    // the constructor as missing.
    if (!translation.empty()) fail("a second text in {}", code);
    translation = withLineBreaks(trim(line.substr(code.size())));
}

void Texts::addTables(Oven& oven) const {
    if (entries_.empty()) return;
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        // The job reads entries_ through this, so the object must outlive it.
        oven.add({.output = fmt::format("language/language_{}.xml", kLanguages[i].stem),
                  .source = {folder_},
                  .make = [this, i] { return Product{table(i)}; }});
    }
}

std::string Texts::table(std::size_t language) const {
    std::string array = "<array>\n";
    for (const auto& [key, entry] : entries_) {
        array +=
            fmt::format("<dict><key>id</key><string>{}</string><key>info</key><string>{}</string></dict>\n",
                        escapeXml(key), escapeXml(entry.translations[language]));
    }
    return propertyList(array + "</array>\n");
}

}  // namespace bake
