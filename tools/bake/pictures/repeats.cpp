/*
 * Turns one line into many by recursion: `expand` replaces the leftmost repeat with each of its
 * values and calls itself on the result until no repeat is left. The values of named repeats
 * travel down in a map that is copied for each call, so branches do not disturb each other.
 * Variables are filled in last, on a line free of repeats, so a `$name` may also stand ahead of
 * the braces that define it.
 */
#include "pictures/repeats.h"

#include <map>

#include "core/errors.h"
#include "core/words.h"

namespace bake {
namespace {

// Compared with last - first, so a single range may give up to 1001 values.
constexpr int kLongestRange = 1000;

using Variables = std::map<std::string, std::string>;

std::vector<std::string> valuesOf(std::string_view list) {
    std::vector<std::string> values;
    for (const auto& item : split(list, ',')) {
        const auto dots = item.find("..");
        if (dots == std::string::npos) {
            values.emplace_back(trim(item));
            continue;
        }
        const long first = parseInteger(trim(item.substr(0, dots)));
        const long last = parseInteger(trim(item.substr(dots + 2)));
        if (last < first || last - first > kLongestRange) fail("bad range '{}'", item);
        // Both ends count: 2..4 gives 2, 3 and 4.
        for (long value = first; value <= last; ++value) values.push_back(std::to_string(value));
    }
    return values;
}

/// Takes the variable off the front of `rest`, which follows a '$'.
const std::string& takeVariable(std::string_view& rest, const Variables& variables) {
    // Backwards, so that $style is not read as $s followed by "tyle".
    for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable) {
        // The braced spelling marks where the name ends: `${s}tyle` is $s followed by "tyle".
        for (const auto& spelling : {variable->first, '{' + variable->first + '}'}) {
            if (!rest.starts_with(spelling)) continue;
            rest.remove_prefix(spelling.size());
            return variable->second;
        }
    }
    fail("unknown variable in '${}'", rest.substr(0, rest.find_first_of(kSpaces)));
}

std::string substitute(std::string_view rest, const Variables& variables) {
    std::string line;
    for (auto at = rest.find('$'); at != std::string::npos; at = rest.find('$')) {
        line += rest.substr(0, at);
        rest.remove_prefix(at + 1);
        // The value goes to the output and not back into `rest`, so a '$' inside it is not looked
        // up again.
        line += takeVariable(rest, variables);
    }
    return line += rest;
}

void expand(const std::string& line, Variables variables, std::vector<std::string>& lines) {
    // A '{' straight after a '$' belongs to a variable and opens no repeat.
    auto open = line.find('{');
    while (open != std::string::npos && open > 0 && line[open - 1] == '$') open = line.find('{', open + 1);
    if (open == std::string::npos) {
        lines.push_back(substitute(line, variables));
        return;
    }
    const auto close = line.find('}', open);
    if (close == std::string::npos) fail("a '{{' is never closed");
    const std::string repeat = line.substr(open + 1, close - open - 1);
    const auto colon = repeat.find(':');
    // Without a name, as in `{a,b}`, the line still repeats but no variable is set.
    const bool named = colon != std::string::npos && colon > 0;
    for (const auto& value : valuesOf(named ? repeat.substr(colon + 1) : repeat)) {
        if (named) variables[repeat.substr(0, colon)] = value;
        // The leftmost repeat varies slowest: `{n:1,2}{a,b}` gives 1a, 1b, 2a, 2b.
        expand(line.substr(0, open) + value + line.substr(close + 1), variables, lines);
    }
}

}  // namespace

std::vector<std::string> expandRepeats(const std::string& line) {
    std::vector<std::string> lines;
    expand(line, {}, lines);
    return lines;
}

}  // namespace bake
