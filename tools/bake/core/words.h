#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry.h"

// Reading the small values that all source formats share. The parsers throw the reason when they cannot.
namespace bake {

/// A colour as 0xrrggbb.
using Colour = std::uint32_t;

inline constexpr std::string_view kSpaces = " \t\r\n";

std::string_view trim(std::string_view text);

/// The pieces between the separators, empty ones included.
std::vector<std::string> split(std::string_view text, char separator);

/// The non-empty pieces between any of the separators.
std::vector<std::string> words(std::string_view text, std::string_view separators = kSpaces);

/// Whether `text` begins with #rrggbb as a word of its own.
bool startsWithColour(std::string_view text);

Colour parseColour(std::string_view text);
double parseNumber(std::string_view text);
int parseInteger(std::string_view text);

/// From `least` to `most` numbers, with spaces or commas between them.
std::vector<double> parseNumbers(std::string_view text, std::size_t least, std::size_t most);

bool parseBoolean(std::string_view text);
Pair parsePair(std::string_view text);

/// A pair, or one number that serves for both.
Pair parseOneOrTwo(std::string_view text);

/// The name in a section's heading, "[name]"; nothing for any other line.
std::optional<std::string> parseHeading(std::string_view line);

/// "WxH", both positive.
Pair parseSize(std::string_view text);

/// "x y width height", with a positive size.
Box parseBox(std::string_view text);

}  // namespace bake
