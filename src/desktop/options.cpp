/*
 * Turns the command line into an Options value by way of CLI11. parseOptions first fills in the
 * default data folder, then describe ties the options that take a value to a parser and to the
 * field it sets, and wordsToRead prepares the words that CLI11 takes in. A parser hands back a
 * checked value or throws UsageError, which is no CLI11 error and so leaves parseOptions
 * unchanged. Requests for help or the version end the reading too, but become text in `answer`.
 */
#include "desktop/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "desktop/folders.h"
#include "engine/net/http_client.h"

namespace desktop {
namespace {

constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 4096;
constexpr int kLargestNotch = 300;

// Takes the text only if all of it is a number within the bounds, both included. "200px" stops
// short of the end, while an empty text or a number too large for an int sets an error.
std::optional<int> parseBetween(std::string_view text, int least, int most) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isNumber = error == std::errc() && end == text.data() + text.size();
    return isNumber && number >= least && number <= most ? std::optional(number) : std::nullopt;
}

WindowSize parseWindow(std::string_view text) {
    // "680x1210" splits at the first x. In "680x1210x2" the second part is "1210x2", which
    // parseBetween refuses.
    if (const size_t cross = text.find('x'); cross != std::string_view::npos) {
        const auto width = parseBetween(text.substr(0, cross), kSmallestSide, kLargestSide);
        const auto height = parseBetween(text.substr(cross + 1), kSmallestSide, kLargestSide);
        if (width && height) return {*width, *height};
    }
    throw UsageError(fmt::format("--window takes a size such as 680x1210, each side from {} to {}",
                                 kSmallestSide, kLargestSide));
}

int parseSafeTop(std::string_view text) {
    // This tests whether there is a number, not its value, so 0 passes.
    if (const auto pixels = parseBetween(text, 0, kLargestNotch)) return *pixels;
    throw UsageError(fmt::format("--safe-top takes a number of pixels from 0 to {}", kLargestNotch));
}

std::string parseServer(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    // The check sees the address without its closing slashes, the same text that is returned.
    if (!engine::isWebAddress(url))
        throw UsageError("--server takes an address that starts with http:// or https://");
    return url;
}

std::filesystem::path parseFolder(const std::string& name) {
    // wordsToRead lets an empty value through to here, so that "--data-dir=" is refused.
    if (name.empty()) throw UsageError("--data-dir takes the name of a folder");
    return name;
}

bool parseAds(std::string_view mode) {
    if (mode != "none" && mode != "simulated") throw UsageError("--ads takes none or simulated");
    return mode == "simulated";
}

// The app keeps references to the fields of `options`, which therefore has to stay in place until
// the parse is over.
void describe(CLI::App& app, Options& options) {
    const auto add = [&app](const char* name, const char* value, auto& target, auto parse, const char* help) {
        // `parse` is copied, as the callback runs after `add` has returned. When an option is
        // given twice, take_last leaves only the last value to be parsed.
        const auto store = [&target, parse](const std::string& text) { target = parse(text); };
        app.add_option_function<std::string>(name, store, help)->type_name(value)->take_last();
    };
    add("--window", "WxH", options.window, parseWindow,
        "Size of the picture; the window shrinks to fit the display");
    add("--safe-top", "N", options.safeTop, parseSafeTop, "Keep N pixels free at the top, as under a notch");
    add("--server", "URL", options.server, parseServer,
        "Promotion server (default: a built-in one with samples)");
    add("--data-dir", "DIR", options.dataFolder, parseFolder,
        "Folder for the settings (default: $XDG_DATA_HOME/thimble)");
    add("--ads", "none|simulated", options.simulatedAds, parseAds,
        "With none, the default, every item is open");
    app.add_flag("--verbose", options.verbose, "Print the game's debug log");
    app.set_version_flag("--version", "thimble " THIMBLE_VERSION, "Print the version and exit");
    app.footer("Play with the mouse or a touch screen. Esc asks whether to quit.");
}

/// The words after the program's name, last first, as CLI11 reads them. An option written with "=" and
/// nothing after it has the empty value that it says, as with "--data-dir ''": CLI11 alone would take the
/// next word.
std::vector<std::string> wordsToRead(const CLI::App& app, int argc, const char* const* argv) {
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view word = argv[index];
        optionsEnded = optionsEnded || word == "--";
        // For an empty word the length wraps round to the largest size_t, which substr cuts to the
        // word's end, so the name is just empty.
        const std::string name(word.substr(0, word.size() - 1));
        const CLI::Option* option =
            !optionsEnded && word.ends_with('=') ? app.get_option_no_throw(name) : nullptr;
        // A flag needs no value, so "--verbose=" goes on to CLI11 as it was written.
        if (option && option->get_items_expected_min() > 0) {
            words.push_back(name);
            words.emplace_back();
        } else {
            words.emplace_back(word);
        }
    }
    std::ranges::reverse(words);
    return words;
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
    Options options{.dataFolder = defaultDataFolder()};
    CLI::App app("Thimble & Spotlight: design a gown, tailor a jacket, and take the stage.", "thimble");
    describe(app, options);
    try {
        // CLI11 reports help and the version as exceptions derived from ParseError, so their
        // handlers have to come before the one for ParseError.
        app.parse(wordsToRead(app, argc, argv));
    } catch (const CLI::CallForHelp&) {
        options.answer = app.help();
    } catch (const CLI::CallForVersion& version) {
        options.answer = fmt::format("{}\n", version.what());
    } catch (const CLI::ParseError& error) {
        std::string reason = error.what();
        // CLI11's message may span lines, but a UsageError is explained in one.
        std::ranges::replace(reason, '\n', ' ');
        throw UsageError(reason);
    }
    return options;
}

}  // namespace desktop
