/*
 * Reads a particle file as a property list and copies its values into a ParticleRecipe for a
 * ParticleSystem to play. Textures are read first, because a recipe without one is reported and
 * handed back with everything else at its defaults. The type of a field picks the read overload,
 * and all of these but the one for flags go through readPair.
 */
#include "engine/particles/particle_recipe.h"

#include <charconv>

#include "engine/engine.h"
#include "engine/files/property_list.h"
#include "engine/files/resources.h"

namespace engine {
namespace {

/// One number serves for both; none leaves the defaults.
void readPair(const Property& numbers, float& first, float& second) {
    if (numbers.items.empty()) return;
    first = numbers.items.front().number();
    second = numbers.items.back().number();
}

// Both references name the same float, so the last number wins: 2 and 5 give 5.
void read(const Property& numbers, float& value) { readPair(numbers, value, value); }
void read(const Property& numbers, Vec2& pair) { readPair(numbers, pair.x, pair.y); }
void read(const Property& numbers, ParticleRecipe::Range& range) {
    readPair(numbers, range.least, range.most);
}
void read(const Property& numbers, bool& flag) {
    // Unlike the numbers, a flag without items becomes false instead of keeping its value.
    flag = !numbers.items.empty() && numbers.items[0].number() != 0;
}

// Takes #rrggbb: #ff8000 gives 255, 128, 0. Text without the # or without hex digits after it
// gives white, since from_chars leaves the value alone when it fails.
Color parseColor(std::string_view text) {
    unsigned value = 0xffffff;
    if (text.starts_with('#')) std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    return {static_cast<std::uint8_t>(value >> 16U), static_cast<std::uint8_t>(value >> 8U),
            static_cast<std::uint8_t>(value)};
}

}  // namespace

ParticleRecipe ParticleRecipe::load(std::string_view file) {
    const Property list = readPropertyList(file);
    ParticleRecipe recipe;
    for (const Property& texture : list["textures"].items) recipe.textures.push_back(texture.text);
    if (recipe.textures.empty()) {
        Engine::current().resources().reportFault(file, "the particles have no texture");
        return recipe;
    }
    for (const Property& color : list["colors"].items) recipe.colors.push_back(parseColor(color.text));
    read(list["duration"], recipe.duration);
    read(list["burst"], recipe.burst);
    read(list["rate"], recipe.rate);
    read(list["life"], recipe.life);
    read(list["area"], recipe.area);
    read(list["ring"], recipe.ring);
    read(list["angle"], recipe.angle);
    read(list["speed"], recipe.speed);
    read(list["gravity"], recipe.gravity);
    read(list["drag"], recipe.drag);
    read(list["size"], recipe.size);
    read(list["grow"], recipe.grow);
    read(list["rotation"], recipe.rotation);
    read(list["spin"], recipe.spin);
    read(list["sway"], recipe.sway);
    read(list["flutter"], recipe.flutter);
    // One number sets both fades, which are shares of a particle's life and not seconds.
    readPair(list["fade"], recipe.fadeIn, recipe.fadeOut);
    read(list["opacity"], recipe.opacity);
    read(list["additive"], recipe.additive);
    read(list["attached"], recipe.attached);
    return recipe;
}

}  // namespace engine
