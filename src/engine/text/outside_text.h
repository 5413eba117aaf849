#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// What text from outside (a server, a file, the Java layer) may hold. It may be any bytes at all; the log,
/// the labels and the web addresses all judge it by the rules here.
namespace engine {

/// One character at the start of a UTF-8 text, or the one byte there that starts none.
struct Utf8Character {
    char32_t code = 0;
    size_t length = 1;
    /// False for a byte that is not UTF-8: a stray or missing continuation, an overlong form, a surrogate, or
    /// a code past U+10FFFF. `code` is then that byte.
    bool valid = false;
};

/// The first character of a text that is not empty.
Utf8Character firstCharacter(std::string_view text);

/// The longest start of the text of at most `mostBytes` that does not end inside a character.
std::string_view wholeCharacters(std::string_view text, size_t mostBytes);

/// A character that shows nothing of its own and may change how the text around it reads: the controls, the
/// format characters such as direction overrides and joiners, and the line and paragraph separators, in
/// every plane.
bool isUnseen(char32_t code);

/// A space of any width.
bool isSpace(char32_t code);

/// The text as a label shows it: without the bytes that are not UTF-8, the characters that are unassigned or
/// of private use, and its unseen characters but the joiners, which join letters and pictures, and, where
/// asked, the line feeds.
std::string shownText(std::string_view text, bool keepLines = false);

}  // namespace engine
