/*
 * Reads effects made of headed settings, checks them and writes them as property lists. The
 * constructor collects the effects of all files first; addFiles then hands the oven a job for each
 * effect without faults, and the job resolves 'like' and checks the textures when it runs. So an
 * effect can borrow from one that comes later or in another file. kKeys rules both ends: how a
 * value is parsed and which type it is written with.
 */
#include "tables/particles.h"

#include <algorithm>

#include "core/words.h"
#include "core/xml.h"

namespace bake {
namespace {

enum class Form { Name, Names, Colours, Number, OneOrTwo, Two };

const std::map<std::string, Form> kKeys = {
    {"like", Form::Name},         {"textures", Form::Names},  {"colors", Form::Colours},
    {"duration", Form::Number},   {"burst", Form::Number},    {"rate", Form::Number},
    {"life", Form::OneOrTwo},     {"area", Form::OneOrTwo},   {"ring", Form::OneOrTwo},
    {"angle", Form::OneOrTwo},    {"speed", Form::OneOrTwo},  {"gravity", Form::Two},
    {"drag", Form::Number},       {"size", Form::OneOrTwo},   {"grow", Form::Number},
    {"rotation", Form::OneOrTwo}, {"spin", Form::OneOrTwo},   {"sway", Form::Number},
    {"flutter", Form::Number},    {"fade", Form::OneOrTwo},   {"opacity", Form::Number},
    {"additive", Form::Number},   {"attached", Form::Number},
};

bool isNumeric(Form form) { return form == Form::Number || form == Form::OneOrTwo || form == Form::Two; }

// Numbers are parsed and written out afresh, so 0.50 is stored as 0.5; names and colours stay as
// written.
std::vector<std::string> parseValues(Form form, std::string_view text) {
    if (form == Form::Number) return {fmt::format("{}", parseNumbers(text, 1, 1)[0])};
    if (isNumeric(form)) {
        const Pair pair = form == Form::Two ? parsePair(text) : parseOneOrTwo(text);
        return {fmt::format("{}", pair.x), fmt::format("{}", pair.y)};
    }
    auto values = words(text);
    if (values.empty()) fail("a value is missing");
    if (form == Form::Name && values.size() > 1) fail("expected one name, found '{}'", text);
    if (form == Form::Colours) std::ranges::for_each(values, parseColour);
    return values;
}

}  // namespace

Particles::Particles(const fs::path& folder, Errors& errors) {
    for (const auto& file : findFiles(folder, ".particles")) read(file, errors);
}

void Particles::read(const fs::path& file, Errors& errors) {
    Effect* effect = nullptr;
    for (const Line& line : readStatements(file)) {
        if (const auto output = parseHeading(line.text)) {
            // Growing the vector may move earlier effects, so the pointer is taken anew here and
            // refers to the last one.
            effect = &effects_.emplace_back(Effect{*output, line.where});
            continue;
        }
        const bool sound = errors.attempt(line.where, [&] {
            if (!effect) fail("a setting needs a [file name] above it");
            const std::string key = line.text.substr(0, line.text.find_first_of(kSpaces));
            if (!kKeys.contains(key)) fail("unknown particle key '{}'", key);
            if (effect->settings.contains(key)) fail("'{}' is set twice", key);
            effect->settings[key] = {line.where,
                                     parseValues(kKeys.at(key), trim(line.text.substr(key.size())))};
        });
        // One bad line bars the effect from being made, but reading goes on so that further faults
        // are found too.
        if (effect && !sound) effect->sound = false;
    }
}

void Particles::addFiles(Oven& oven) const {
    for (const Effect& effect : effects_) {
        if (!effect.sound) continue;
        // The job refers to this object, its effect and the oven, so all three must stay in place
        // until it has run.
        oven.add({.output = effect.output, .source = effect.source, .make = [this, &effect, &oven] {
                      return Product{propertiesOf(effect, oven)};
                  }});
    }
}

Particles::Settings Particles::inheritedSettings(const Effect& effect, std::size_t depth) const {
    Settings settings = effect.settings;
    const auto like = settings.extract("like");
    if (!like) return settings;
    const auto& [source, names] = like.mapped();
    const auto model = std::ranges::find(effects_, names[0], &Effect::output);
    if (model == effects_.end()) throw SourceError(source, fmt::format("there is no effect '{}'", names[0]));
    // A chain without repeats follows 'like' fewer times than there are effects, so a greater
    // depth proves a circle.
    if (depth > effects_.size()) fail("'like' goes round in a circle");
    // merge leaves keys that are already there: with size 2 here and size 5, speed 3 in the model,
    // the result is size 2, speed 3.
    settings.merge(inheritedSettings(*model, depth + 1));
    return settings;
}

std::string Particles::propertiesOf(const Effect& effect, const Oven& oven) const {
    const Settings settings = inheritedSettings(effect);
    if (!settings.contains("textures")) fail("{} has no textures", effect.output);
    const Setting& textures = settings.at("textures");
    try {
        for (const auto& texture : textures.values) oven.find(texture);
    } catch (const std::runtime_error& missing) {
        // An inherited setting keeps its own source, so the error points at the line in the model
        // that named the texture.
        throw SourceError(textures.source, missing.what());
    }

    std::string dictionary = "<dict>\n";
    for (const auto& [key, setting] : settings) {
        const char* type = isNumeric(kKeys.at(key)) ? "real" : "string";
        dictionary += fmt::format("<key>{}</key><array>", key);
        for (const auto& value : setting.values)
            dictionary += fmt::format("<{0}>{1}</{0}>", type, escapeXml(value));
        dictionary += "</array>\n";
    }
    return propertyList(dictionary + "</dict>\n");
}

}  // namespace bake
