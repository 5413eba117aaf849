/*
 * Cuts text into pieces and turns pieces into colours, numbers, pairs, sizes and boxes. The
 * parsers for several numbers all go through parseNumbers, which cuts the text with words and
 * reads each piece with parseNumber. Text that does not fit ends in fail with the text in the
 * message; parseHeading instead returns nothing for a line that is no heading.
 */
#include "core/words.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/errors.h"

namespace bake {

// The result is a view into the caller's text, so that text has to outlive it. Blank text returns
// early, which is why find_last_not_of below is sure to find something.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// N separators give N + 1 pieces: "a||b" split at '|' gives "a", "" and "b". Empty text gives one
// empty piece, so callers may read the first piece without a check.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (auto end = text.find(separator); end != std::string::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> words(std::string_view text, std::string_view separators) {
    std::vector<std::string> found;
    for (auto start = text.find_first_not_of(separators); start != std::string::npos;) {
        const auto end = text.find_first_of(separators, start);
        // For the last word `end` is npos; substr then stops at the end of the text, and the
        // search from npos ends the loop.
        found.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return found;
}

bool startsWithColour(std::string_view text) {
    if (text.size() < 7 || text[0] != '#') return false;
    if (text.size() > 7 && std::isalnum(static_cast<unsigned char>(text[7]))) return false;
    return std::ranges::all_of(text.substr(1, 6), [](unsigned char c) { return std::isxdigit(c); });
}

Colour parseColour(std::string_view text) {
    if (text.size() != 7 || !startsWithColour(text)) fail("'{}' is not a colour of the form #rrggbb", text);
    Colour colour = 0;
    std::from_chars(text.data() + 1, text.data() + text.size(), colour, 16);
    return colour;
}

double parseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading '+', so it is stepped over. It does take "inf" and "nan", hence
    // the isfinite test, and `stop != end` refuses "12px".
    const auto [stop, error] = std::from_chars(text.data() + text.starts_with('+'), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) fail("'{}' is not a number", text);
    return value;
}

int parseInteger(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) fail("'{}' is not a whole number", text);
    return value;
}

std::vector<double> parseNumbers(std::string_view text, std::size_t least, std::size_t most) {
    std::vector<double> numbers;
    for (const auto& word : words(text, " \t\r\n,")) numbers.push_back(parseNumber(word));
    if (numbers.size() >= least && numbers.size() <= most) return numbers;
    if (least == most) fail("expected {} number(s), found '{}'", least, text);
    fail("expected {} to {} numbers, found '{}'", least, most, text);
}

Pair parsePair(std::string_view text) {
    const auto numbers = parseNumbers(text, 2, 2);
    return {numbers[0], numbers[1]};
}

bool parseBoolean(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    fail("'{}' is neither true nor false", text);
}

Pair parseOneOrTwo(std::string_view text) {
    // With one number, front and back are the same element: "4" gives {4, 4}, "4 6" gives {4, 6}.
    const auto numbers = parseNumbers(text, 1, 2);
    return {numbers.front(), numbers.back()};
}

std::optional<std::string> parseHeading(std::string_view line) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return std::string(trim(line.substr(1, line.size() - 2)));
}

Pair parseSize(std::string_view text) {
    const auto sides = split(text, 'x');
    if (sides.size() != 2) fail("'{}' is not a size of the form WxH", text);
    // parseInteger takes no spaces, so "64x32" is read but "64 x 32" fails.
    const Pair size{double(parseInteger(sides[0])), double(parseInteger(sides[1]))};
    if (size.x <= 0 || size.y <= 0) fail("the size '{}' is empty", text);
    return size;
}

Box parseBox(std::string_view text) {
    const auto numbers = parseNumbers(text, 4, 4);
    if (numbers[2] <= 0 || numbers[3] <= 0) fail("the box '{}' is empty", trim(text));
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace bake
