#include "engine/text/outside_text.h"

#include <unicode/uchar.h>

namespace engine {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

UCharCategory categoryOf(char32_t code) {
    return static_cast<UCharCategory>(u_charType(static_cast<UChar32>(code)));
}

bool has(char32_t code, UProperty property) {
    return u_hasBinaryProperty(static_cast<UChar32>(code), property) != 0;
}

}  // namespace

Utf8Character firstCharacter(std::string_view text) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    const Utf8Character stray{.code = lead};
    if (lead < 0x80) return {.code = lead, .length = 1, .valid = true};
    const size_t length = lead >= 0xc2 && lead < 0xe0   ? 2
                          : lead >= 0xe0 && lead < 0xf0 ? 3
                          : lead >= 0xf0 && lead < 0xf5 ? 4
                                                        : 0;
    if (length == 0 || text.size() < length) return stray;
    char32_t code = lead & (0x7f >> length);
    for (size_t at = 1; at < length; ++at) {
        if (!isContinuation(byte(at))) return stray;
        code = code << 6 | (byte(at) & 0x3f);
    }
    // Overlong forms, surrogates and what lies past U+10FFFF.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff) return stray;
    return {.code = code, .length = length, .valid = true};
}

std::string_view wholeCharacters(std::string_view text, size_t mostBytes) {
    size_t end = std::min(text.size(), mostBytes);
    while (end > 0 && end < text.size() && isContinuation(static_cast<unsigned char>(text[end]))) --end;
    return text.substr(0, end);
}

bool isUnseen(char32_t code) {
    // Unicode's own list of what may be drawn as nothing at all, such as fillers and variation selectors, as
    // the library that keeps it reads it: a list of our own would miss what later versions add.
    if (has(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return true;
    switch (categoryOf(code)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR: return true;
        default: return false;
    }
}

bool isSpace(char32_t code) { return categoryOf(code) == U_SPACE_SEPARATOR; }

std::string shownText(std::string_view text, bool keepLines) {
    // The joiners only say whether two letters or pictures join, and a variation selector how the character
    // before it is drawn, as a picture or as a letter; none of them moves text about.
    constexpr char32_t kNoJoiner = 0x200c;
    constexpr char32_t kJoiner = 0x200d;
    const auto shapesItsNeighbours = [](char32_t code) {
        return code == kJoiner || code == kNoJoiner || has(code, UCHAR_VARIATION_SELECTOR);
    };
    // Nor does a font draw a character that is not assigned yet, or one of private use, but as a box.
    const auto isDrawn = [](char32_t code) {
        const UCharCategory category = categoryOf(code);
        return category != U_UNASSIGNED && category != U_PRIVATE_USE_CHAR;
    };
    const auto isShown = [&](const Utf8Character& character) {
        const char32_t code = character.code;
        return character.valid && isDrawn(code) &&
               (!isUnseen(code) || shapesItsNeighbours(code) || (keepLines && code == '\n'));
    };
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = firstCharacter(text);
        if (isShown(character)) shown += text.substr(0, character.length);
        text.remove_prefix(character.length);
    }
    return shown;
}

}  // namespace engine
