#include "sound.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "mixdown.h"
#include "mp3.h"
#include "recipe.h"

namespace bake {
namespace {

std::set<std::filesystem::path> recipeFiles(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".sounds") files.insert(entry.path());
    }
    return files;
}

std::string render(const sound::Recipe& recipe) {
    try {
        return sound::encodeMp3(sound::mixDown(recipe));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(recipe.origin + ": " + error.what());
    }
}

}  // namespace

std::vector<SoundJob> planSounds(const std::filesystem::path& soundsFolder) {
    std::vector<SoundJob> jobs;
    for (const auto& file : recipeFiles(soundsFolder)) {
        std::ifstream source(file);
        if (!source) throw std::runtime_error(file.string() + ": cannot be read");
        for (const sound::Recipe& recipe : sound::readRecipes(source, file.string())) {
            if (std::ranges::count(jobs, recipe.output, &SoundJob::output) > 0) {
                throw std::runtime_error(recipe.origin + ": " + recipe.output + " is made twice");
            }
            jobs.push_back({.output = recipe.output,
                            .fingerprint = std::to_string(std::hash<std::string>{}(recipe.text)),
                            .render = [recipe] { return render(recipe); }});
        }
    }
    return jobs;
}

}  // namespace bake
