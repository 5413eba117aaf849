/*
 * Collects the manifests' statements, then enters boxes and palettes, and last parses the
 * pictures, whose recipes look those names up. Each step on a line runs inside errors.attempt,
 * together with the place the line came from. A recipe is split at '|': the first piece holds
 * options for the whole picture, each further piece is a layer. Names are resolved during parsing,
 * so a Recipe holds box values, colours and drawing paths instead of names.
 */
#include "pictures/catalogue.h"

#include <algorithm>

#include "pictures/repeats.h"

namespace bake {
namespace {

/// "name=value", or a bare name.
struct Option {
    // Only the first '=' divides: "scale=2" gives "scale" and "2". Without one, find returns npos,
    // the name is the whole word and the value stays empty.
    explicit Option(const std::string& word) : name(word.substr(0, word.find('='))) {
        if (name.size() < word.size()) value = word.substr(name.size() + 1);
    }

    std::string name;
    std::string value;
};

bool isDeclaration(const Line& line) {
    // The whole first word has to match, so a picture called "box.png" is not taken for a
    // declaration.
    const std::string keyword = line.text.substr(0, line.text.find_first_of(kSpaces));
    return keyword == "box" || keyword == "palette";
}

// "hero.red" belongs to "hero", and so does a plain "hero", since a name without a dot is its own
// family. Only the last part is dropped: "a.b.c" belongs to "a.b".
std::string familyOf(const std::string& palette) { return palette.substr(0, palette.rfind('.')); }

void applyPictureOption(Recipe& recipe, const Option& option) {
    if (option.name == "scale") {
        recipe.scale = parseNumber(option.value);
        if (recipe.scale <= 0) fail("the scale must be above 0");
    } else if (option.name == "size") {
        recipe.size = parseSize(option.value);
    } else {
        fail("unknown picture option '{}' (each layer stands behind a '|')", option.name);
    }
}

/// What a layer takes from declarations elsewhere.
std::string declaredValues(const Layer& layer) {
    // A recipe that names a box or a palette keeps its text when the declaration changes. Adding
    // the values, such as " 0 0 16 16 ff0000>ff00", makes the description change with them.
    std::string values;
    if (const auto& box = layer.box)
        values = fmt::format(" {} {} {} {}", box->x, box->y, box->width, box->height);
    for (const auto& [from, to] : layer.recolouring) values += fmt::format(" {:x}>{:x}", from, to);
    return values;
}

}  // namespace

Catalogue::Catalogue(const fs::path& artFolder, Errors& errors) : artFolder_(artFolder) {
    std::vector<Line> lines;
    for (const auto& manifest : findFiles(artFolder, ".pictures")) {
        for (const Line& statement : readStatements(manifest)) {
            errors.attempt(statement.where, [&] {
                // One statement may expand to several lines; they all keep its location for later
                // errors.
                for (auto& text : expandRepeats(statement.text)) lines.push_back({statement.where, text});
            });
        }
    }
    // Declarations first: a picture may use those of any manifest.
    for (const Line& line : lines) {
        if (isDeclaration(line)) errors.attempt(line.where, [&] { declare(line); });
    }
    for (const Line& line : lines) {
        if (!isDeclaration(line)) errors.attempt(line.where, [&] { addPicture(line); });
    }
}

void Catalogue::declare(const Line& line) {
    const auto parts = words(line.text);
    if (parts.size() < 3) fail("a {} needs a name and values", parts[0]);
    const std::string& name = parts[1];
    if (parts[0] == "box") {
        // The search for the name starts behind the keyword, or a box named "b" would be found
        // inside the word "box". What follows the name are the four numbers.
        const Box box = parseBox(line.text.substr(line.text.find(name, parts[0].size()) + name.size()));
        // insert leaves an existing entry alone, so on a duplicate `entry` is the earlier box and
        // the message can say where it stands.
        const auto [entry, added] = boxes_.insert({name, {box, line.where}});
        if (!added) fail("the box '{}' is also declared at {}", name, entry->second.source.text());
    } else {
        Palette palette{.source = line.where};
        for (std::size_t i = 2; i < parts.size(); ++i) palette.colours.push_back(parseColour(parts[i]));
        addPalette(name, palette);
    }
}

void Catalogue::addPalette(const std::string& name, Palette palette) {
    // For a new family this stores the palette and compares it with itself; later ones get the
    // family's first. If that has two colours, every other palette of the family needs two,
    // because parsePalettes pairs them by position.
    const Palette& drawn = drawnColours_.insert({familyOf(name), palette}).first->second;
    if (drawn.source.file != palette.source.file) {
        fail("the palettes of '{}' belong in one manifest, with {}", familyOf(name), drawn.source.text());
    }
    if (drawn.colours.size() != palette.colours.size()) {
        fail("the palette '{}' has {} colours, but the first of its family has {}", name,
             palette.colours.size(), drawn.colours.size());
    }
    const auto [entry, added] = palettes_.insert({name, std::move(palette)});
    if (!added) fail("the palette '{}' is also declared at {}", name, entry->second.source.text());
}

void Catalogue::addPicture(const Line& line) {
    // '|' ends the name as well, so "a.png|b.svg" needs no space. The rest goes to parseRecipe
    // with its separator still in front.
    const std::string output = line.text.substr(0, line.text.find_first_of(" \t|"));
    if (!output.ends_with(".png")) fail("'{}' is neither 'box', 'palette' nor the name of a .png", output);
    const fs::path folder = fs::path(line.where.file).parent_path();
    pictures_.push_back({output, line.where, parseRecipe(line.text.substr(output.size()), folder)});
}

double Catalogue::scaleOf(const std::string& output) const {
    const auto picture = std::ranges::find(pictures_, output, &Picture::output);
    return picture == pictures_.end() ? 1 : picture->recipe.scale;
}

Box Catalogue::box(const std::string& text) const {
    if (const auto named = boxes_.find(text); named != boxes_.end()) return named->second.box;
    // One word that is no known box is reported as an unknown name, not as a wrong count of
    // numbers. Inside a layer the numbers need commas, "box=0,0,16,16", because spaces already
    // divide the options.
    if (text.find_first_of(", ") == std::string::npos) fail("unknown box '{}'", text);
    return parseBox(text);
}

Recipe Catalogue::parseRecipe(std::string_view text, const fs::path& folder) const {
    Recipe recipe{.description = std::string(text)};
    const auto parts = split(text, '|');
    for (const auto& word : words(parts[0])) applyPictureOption(recipe, Option(word));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        Layer layer = parseLayer(parts[i], folder);
        // Only the first layer falls back to an automatic box. That box needs a drawing, so a
        // first layer with nothing but a fill has to name its box.
        if (i == 1 && !layer.box) layer.autoBox = true;
        if (layer.autoBox && !layer.ink) fail("a layer without a drawing needs a box");
        // Has to come before the move, which empties the layer.
        recipe.description += declaredValues(layer);
        recipe.layers.push_back(std::move(layer));
    }
    // A size alone is enough for a picture without layers.
    if (recipe.layers.empty() && !recipe.size) fail("a picture needs a layer or a size");
    // A scale of 1 counts as none, so "scale=1 size=8x8" passes.
    if (recipe.size && recipe.scale != 1) fail("a picture has a scale or a size, not both");
    return recipe;
}

Layer Catalogue::parseLayer(std::string_view text, const fs::path& folder) const {
    Layer layer;
    for (const auto& word : words(text)) {
        const auto [name, value] = Option(word);
        // Tests the part before '=', so "mask=cut.svg" does not count as the layer's own drawing
        // but reaches the mask branch.
        if (name.find(".svg") != std::string::npos) {
            if (layer.ink) fail("a '|' is missing before '{}'", word);
            layer.ink = parseSelection(word, folder);
        } else if (word == "box=auto") {
            layer.autoBox = true;
        } else if (name == "box") {
            layer.box = box(value);
        } else if (name == "palette") {
            layer.recolouring.merge(parsePalettes(value));
        } else if (name == "hide") {
            for (auto& group : words(value, ",")) layer.hidden.push_back(group);
        } else if (name == "mask") {
            layer.mask = parseSelection(value, folder);
        } else if (name == "erase") {
            layer.erase = parseSelection(value, folder);
        } else if (name == "inset") {
            layer.inset = parseNumber(value);
        } else if (name == "offset") {
            layer.offset = parsePair(value);
        } else if (name == "opacity") {
            layer.opacity = parseNumber(value);
        } else if (name == "fill") {
            // Compares the whole word, so "flip=1" is refused as unknown.
            layer.fill = parseColour(value);
        } else if (word == "flip") {
            layer.flip = true;
        } else if (name == "rotate") {
            layer.rotation = parseNumber(value);
        } else {
            fail("unknown layer option '{}'", word);
        }
    }
    return layer;
}

Selection Catalogue::parseSelection(const std::string& text, const fs::path& folder) const {
    const auto hash = text.find('#');
    const std::string name = text.substr(0, hash);
    Selection selection;
    // "a.svg#x,y" selects the groups x and y, and "a.svg" leaves the list empty. A bare "a.svg#"
    // is an error, so that it cannot pass for the form without groups.
    if (hash != std::string::npos) {
        selection.groups = words(text.substr(hash + 1), ",");
        if (selection.groups.empty()) fail("'{}' names no group", text);
    }
    for (const fs::path& place : {folder, artFolder_}) {
        // The given folder comes before the art folder. Normalising turns "art/ui/../a.svg" into
        // "art/a.svg", so one file is not known under two spellings.
        selection.drawing = (place / name).lexically_normal();
        if (fs::is_regular_file(selection.drawing)) return selection;
    }
    fail("there is no drawing '{}'", name);
}

Recolouring Catalogue::parsePalettes(std::string_view names) const {
    Recolouring recolouring;
    for (const auto& name : words(names, ",")) {
        const auto palette = palettes_.find(name);
        if (palette == palettes_.end()) fail("unknown palette '{}'", name);
        // Neither the lookup nor the index below can miss: addPalette enters the family before the
        // palette and refuses lengths that differ. With a first palette of 112233 and this one of
        // 445566, the pair is 112233 to 445566.
        const auto& drawn = drawnColours_.at(familyOf(name)).colours;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            recolouring.insert({drawn[i], palette->second.colours[i]});
    }
    return recolouring;
}

}  // namespace bake
