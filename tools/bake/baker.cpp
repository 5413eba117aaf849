#include "baker.h"

#include <fmt/format.h>

#include "core/oven.h"
#include "core/parallel.h"
#include "pictures/catalogue.h"
#include "pictures/painter.h"
#include "pictures/repeats.h"
#include "scenes/scene.h"
#include "sound/sound.h"
#include "tables/particles.h"

namespace bake {
namespace {

void addSounds(Oven& oven, const fs::path& folder, Errors& errors) {
    if (!fs::is_directory(folder)) return;
    try {
        for (const SoundJob& sound : planSounds(folder)) {
            oven.add({.output = sound.output,
                      .source = {folder},
                      .stamp = [stamp = hashOf(sound.fingerprint)] { return stamp; },
                      .make = [render = sound.render] { return Product{render()}; }});
        }
    } catch (const std::runtime_error& error) {
        errors.add(error.what());
    }
}

void addPictures(Oven& oven, const Catalogue& catalogue, Painter& painter) {
    for (const auto& picture : catalogue.pictures()) {
        const Recipe& recipe = picture.recipe;
        oven.add({.output = picture.output,
                  .source = picture.source,
                  .stamp = [&] { return painter.stamp(recipe); },
                  .essence = [&] { return painter.essence(recipe); },
                  .make =
                      [&] {
                          const Painting painting = painter.paint(recipe);
                          return Product{painting.canvas.png(), painting.box};
                      }});
    }
}

Product copy(const fs::path& file) {
    const Pair size = file.extension() == ".png" ? Canvas::fromPng(file).size() : Pair{};
    return {readFile(file), {0, 0, size.x, size.y}};
}

/// Each line of a bitmap font is a character and its picture.
void checkGlyphs(const fs::path& font, const Oven& oven, Errors& errors) {
    Location where{font};
    for (const auto& line : split(readFile(font), '\n')) {
        ++where.line;
        const auto parts = words(line);
        if (!parts.empty()) errors.attempt(where, [&] { oven.find(parts.back()); });
    }
}

void addCopies(Oven& oven, const fs::path& folder) {
    for (const auto& file : findFiles(folder)) {
        oven.add({.output = file.lexically_relative(folder),
                  .source = {file},
                  .stamp = [file] { return hashOf(readFile(file)); },
                  .make = [file] { return copy(file); }});
    }
}

void addScenes(const fs::path& folder, const SceneContext& context) {
    for (const auto& file : findFiles(folder, ".xml")) {
        fs::path output = file.lexically_relative(folder);
        if (*output.begin() == context.subtrees.filename()) continue;
        context.oven.add({.output = output.replace_extension(".csb"),
                          .source = {file},
                          .make = [file, &context] { return Product{compileScene(file, context)}; }});
    }
}

}  // namespace

Report bakeAssets(const fs::path& assets, const fs::path& resources, const std::vector<std::string>& only) {
    Errors errors;
    Oven oven(resources, errors);
    Painter painter;
    const Catalogue catalogue(assets / "art", errors);
    const Texts texts(assets / "text", errors);
    const Particles particles(assets / "particles", errors);
    const SceneContext scenes{assets / "scenes" / "subtrees", catalogue, texts, oven, errors};

    // The music takes longest, and the scenes wait for their pictures.
    addSounds(oven, assets / "sounds", errors);
    addPictures(oven, catalogue, painter);
    addCopies(oven, assets / "files");
    texts.addTables(oven);
    particles.addFiles(oven);
    addScenes(assets / "scenes", scenes);
    for (const auto& font : findFiles(assets / "files", ".fnt")) checkGlyphs(font, oven, errors);
    oven.run(only);
    return {oven.written(), oven.removed(), errors.messages()};
}

Canvas drawRecipes(const fs::path& assets, const std::vector<std::string>& recipes, const SheetStyle& style) {
    std::vector<std::string> texts;
    for (const auto& recipe : recipes) {
        for (auto& text : expandRepeats(recipe)) texts.push_back(text);
    }
    // Faults in the manifests matter here only if a recipe fails, perhaps through one of them.
    Errors errors;
    const Catalogue catalogue(assets / "art", errors);
    Painter painter;
    std::vector<std::optional<Canvas>> pictures(texts.size());
    inParallel(texts.size(), [&](std::size_t i) {
        errors.attempt({"recipe"},
                       [&] { pictures[i] = painter.paint(catalogue.parseRecipe(texts[i], ".")).canvas; });
    });

    std::vector<Exhibit> exhibits;
    for (auto& picture : pictures) {
        if (!picture) fail("{}", fmt::join(errors.messages(), "\n"));
        exhibits.push_back({std::to_string(exhibits.size() + 1), std::move(*picture)});
    }
    return exhibits.size() == 1 && !style.ground ? std::move(exhibits[0].picture)
                                                 : makeSheet(exhibits, style);
}

}  // namespace bake
