/*
 * Parses a recipe file into a list of Recipe values. readRecipes() feeds statements one at a time
 * to a RecipeReader, which replaces phrases by their words and then either opens a recipe, stores
 * a phrase or adds to the latest recipe. A layer's words pass through Arguments, from which each
 * reader takes what it knows, so that whatever is left is an error. Order matters: phrases, models
 * and tempo act only on the lines below them.
 */
#include "recipe.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <utility>

#include "core/words.h"

namespace bake::sound {
namespace {

using Words = std::vector<std::string>;

// The upper limit for options and loops that are measured in beats.
constexpr double kMostBeats = 600;

/// The words after a layer's keyword: `name=value` options, each taken once, and the plain words.
class Arguments {
public:
    // Splits at the first equals sign. If an option is given twice, the later value replaces the
    // earlier.
    explicit Arguments(const Words& words) {
        for (const auto& word : words) {
            if (const auto equals = word.find('='); equals != std::string::npos) {
                options_[word.substr(0, equals)] = word.substr(equals + 1);
            } else {
                plain_.push_back(word);
            }
        }
    }

    // Taking the option out of the map is what marks it as known. The fallback is not checked
    // against the range.
    double number(const std::string& name, double fallback, double least, double most) {
        const auto option = options_.extract(name);
        return option ? readNumber(option.mapped(), least, most) : fallback;
    }

    Words list(const std::string& name) {
        const auto option = options_.extract(name);
        return option ? split(option.mapped(), ',') : Words{};
    }

    Words takePlainWords() { return std::exchange(plain_, {}); }

    // Call it only after every option has been asked for, or valid ones will be reported.
    void expectNothingLeft() const {
        if (!options_.empty()) fail("unknown option '{}'", options_.begin()->first);
        if (!plain_.empty()) fail("unexpected '{}'", plain_.front());
    }

private:
    std::map<std::string, std::string> options_;
    Words plain_;
};

// The first plain word is the instrument and the rest is the score. At a tempo of 120 a beat is
// 0.5 seconds, so ring=2 becomes 1 second.
Part readPart(Arguments& arguments, const Recipe& recipe) {
    const Words words = arguments.takePlainWords();
    if (words.empty()) fail("play needs an instrument and notes");
    const double beat = 60 / recipe.tempo;
    const Reading reading{.secondsPerBeat = beat,
                          .beatsInBar = recipe.beatsInBar,
                          .transpose = static_cast<int>(arguments.number("transpose", 0, -48, 48)),
                          .ring = arguments.number("ring", 0, 0, kMostBeats) * beat,
                          .pattern = arguments.list("pattern")};
    return {.program = findProgram(words.front()),
            .notes = readScore({words.begin() + 1, words.end()}, reading)};
}

Sweep readSweep(Sweep::Wave wave, Arguments& arguments, double beat) {
    Sweep sweep{.wave = wave};
    for (const auto& hertz : arguments.list("pitch")) sweep.pitches.push_back(readNumber(hertz, 20, 16000));
    if (sweep.pitches.empty()) fail("pitch= is missing");
    // The fallbacks are in beats as well: the default length of 0.1 is 0.05 seconds at a tempo of
    // 120.
    const auto seconds = [&](const char* name, double fallback) {
        return arguments.number(name, fallback, 0.0001, kMostBeats) * beat;
    };
    sweep.length = seconds("for", 0.1);
    sweep.attack = seconds("attack", 0.002);
    sweep.release = seconds("release", 0.01);
    sweep.decay = arguments.number("decay", 0, 0, 120);
    // Only the option that suits the wave is taken, so `focus` on a tone or `overtones` on noise
    // is reported as unknown.
    if (wave == Sweep::Wave::Noise) {
        sweep.focus = arguments.number("focus", 1, 0.3, 100);
    } else {
        sweep.overtones = arguments.number("overtones", 0, 0, 1);
    }
    sweep.flutter = arguments.number("flutter", 0, 0, 1000);
    return sweep;
}

// Beats become seconds here, with the tempo known so far; a `tempo` line further down does not
// move this layer.
Layer readLayer(const std::string& keyword, const Words& words, const Recipe& recipe) {
    Arguments arguments(words);
    const double beat = 60 / recipe.tempo;
    Layer layer;
    if (keyword == "play") {
        layer.source = readPart(arguments, recipe);
    } else {
        layer.source =
            readSweep(keyword == "noise" ? Sweep::Wave::Noise : Sweep::Wave::Tone, arguments, beat);
    }
    layer.start = arguments.number("at", 0, 0, kMostBeats) * beat;
    layer.gain = arguments.number("gain", 0, -60, 20);
    layer.pan = arguments.number("pan", 0, -1, 1);
    // The cast drops the fraction, so 2.9 means 2 turns.
    layer.repeat = static_cast<int>(arguments.number("repeat", 1, 1, 100));
    layer.every = arguments.number("every", 0, 0, kMostBeats) * beat;
    arguments.expectNothingLeft();
    return layer;
}

/// Collects the phrases and the recipes of one file, statement by statement.
class RecipeReader {
public:
    // The statement must have at least one word. Anything thrown gets its location in
    // readRecipes().
    void read(const Words& statement, const Location& origin) {
        const std::string& keyword = statement.front();
        // Done before the keyword is looked at, so a phrase may use earlier phrases, and
        // redefining one of those later does not change it.
        const Words words = spellOut({statement.begin() + 1, statement.end()});
        if (keyword.starts_with('[')) {
            if (!keyword.ends_with(".mp3]") || !words.empty()) fail("expected [NAME.mp3]");
            // Drops the two brackets: [pop.mp3] gives pop.mp3.
            recipes_.push_back({.output = keyword.substr(1, keyword.size() - 2), .origin = origin});
        } else if (words.empty()) {
            fail("'{}' needs a value", keyword);
        } else if (keyword == "phrase") {
            phrases_[words.front()] = {words.begin() + 1, words.end()};
        } else if (recipes_.empty()) {
            fail("'{}' stands before the first [NAME.mp3]", keyword);
        } else {
            addToRecipe(keyword, words, recipes_.back());
        }
    }

    const std::vector<Recipe>& recipes() const { return recipes_; }

private:
    // One pass is enough, because stored phrases are already spelled out. The $ counts only at the
    // start of a word.
    Words spellOut(const Words& words) const {
        Words spelled;
        for (const auto& word : words) {
            if (!word.starts_with('$')) {
                spelled.push_back(word);
            } else if (const auto phrase = phrases_.find(word.substr(1)); phrase != phrases_.end()) {
                spelled.insert(spelled.end(), phrase->second.begin(), phrase->second.end());
            } else {
                fail("unknown phrase '{}'", word);
            }
        }
        return spelled;
    }

    void addToRecipe(const std::string& keyword, const Words& words, Recipe& recipe) const {
        const std::string value = fmt::format("{}", fmt::join(words, " "));
        if (keyword == "play" || keyword == "noise" || keyword == "tone") {
            recipe.layers.push_back(readLayer(keyword, words, recipe));
        } else if (keyword == "like") {
            copyInto(recipe, value);
        } else if (keyword == "tempo") {
            recipe.tempo = readNumber(value, 20, 400);
        } else if (keyword == "bar") {
            recipe.beatsInBar = readNumber(value, 1, 16);
        } else if (keyword == "loudness") {
            recipe.loudness = readNumber(value, -60, -6);
        } else if (keyword == "reverb") {
            recipe.reverb = readNumber(value, 0, 1);
        } else if (keyword == "loop") {
            // Given in beats but stored in seconds: 8 beats at a tempo of 120 are 4 seconds,
            // whatever tempo follows.
            recipe.loopSeconds = readNumber(value, 0.1, kMostBeats) * 60 / recipe.tempo;
        } else {
            fail("unknown keyword '{}'", keyword);
        }
        // Added only once the line has been accepted, and with phrases spelled out, so that a
        // changed phrase changes the text of the recipes using it.
        recipe.text += keyword + " " + value + "\n";
    }

    // Replaces everything the recipe has so far, its text included, so settings written above
    // `like` are lost and those below it adjust the copy.
    void copyInto(Recipe& recipe, const std::string& modelName) const {
        const auto model = std::ranges::find(recipes_, modelName, &Recipe::output);
        if (model == recipes_.end()) fail("no sound '{}' above this line", modelName);
        // The name and origin are put into a separate copy first, as the recipe still holds them
        // until it is overwritten.
        Recipe copy = *model;
        copy.output = recipe.output;
        copy.origin = recipe.origin;
        recipe = copy;
    }

    std::map<std::string, Words> phrases_;
    std::vector<Recipe> recipes_;
};

}  // namespace

// Stops at the first faulty statement and adds its location to the message.
std::vector<Recipe> readRecipes(const fs::path& file) {
    RecipeReader reader;
    for (const Line& line : readStatements(file)) {
        try {
            reader.read(words(line.text), line.where);
        } catch (const std::runtime_error& error) {
            throw SourceError(line.where, error.what());
        }
    }
    return reader.recipes();
}

}  // namespace bake::sound
