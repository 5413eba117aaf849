/*
 * Lists the sound files that can be made and puts off their making: planSounds reads the recipes
 * at once, while mixing and encoding wait until a job's render is called.
 */
#include "sound.h"

#include <algorithm>

#include "core/files.h"
#include "mixdown.h"
#include "mp3.h"
#include "recipe.h"

namespace bake {
namespace {

std::string render(const sound::Recipe& recipe) {
    try {
        return sound::encodeMp3(sound::mixDown(recipe));
    } catch (const std::runtime_error& error) {
        throw SourceError(recipe.origin, error.what());
    }
}

}  // namespace

std::vector<SoundJob> planSounds(const std::filesystem::path& soundsFolder) {
    std::vector<SoundJob> jobs;
    for (const auto& file : findFiles(soundsFolder, ".sounds")) {
        for (const sound::Recipe& recipe : sound::readRecipes(file)) {
            if (std::ranges::count(jobs, recipe.output, &SoundJob::output) > 0) {
                throw SourceError(recipe.origin, recipe.output + " is made twice");
            }
            // The recipe is captured by copy, because the loop's own is gone by the time render
            // runs.
            jobs.push_back({.output = recipe.output,
                            .fingerprint = std::to_string(std::hash<std::string>{}(recipe.text)),
                            .render = [recipe] { return render(recipe); }});
        }
    }
    return jobs;
}

}  // namespace bake
