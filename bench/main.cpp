// Measures the game at 680 x 1210 and prints each figure beside its target. A frame's time is also given in
// bare frames: frames of the reference scene drawn with bare SDL calls, which each measurement draws between
// its own frames, so that a busy computer slows both alike.
// Usage: thimble-bench [play] [reference] [dye] [start] [end] [laps] [policy]; with no name, all of them.

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "engine/render/window.h"
#include "figures.h"

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double percentile(std::vector<double> values, double percent) {
    std::ranges::sort(values);
    return values.at(static_cast<size_t>(static_cast<double>(values.size() - 1) * percent / 100));
}

void finishFrame(engine::Window& window) {
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(window.backend(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    window.present();
}

int main(int argc, char** argv) {
    constexpr std::pair<std::string_view, Figures (*)()> kMeasurements[] = {
        {"play", measurePlay},    {"reference", measureReferenceScene},
        {"dye", measureDyeStep},  {"start", measureStart},
        {"end", measureEnd},      {"laps", measureLaps},
        {"policy", measurePolicy}};
    const std::vector<std::string_view> wanted(argv + 1, argv + argc);
    fmt::print("{:<72}{:>13}{:>12}  met{:>14}\n", "figure", "measured", "target", "bare frames");
    for (const auto& [name, measure] : kMeasurements) {
        if (!wanted.empty() && std::ranges::count(wanted, name) == 0) continue;
        // All of them take some minutes, with nothing to show until each ends.
        fmt::print(stderr, "thimble-bench: measuring {}\n", name);
        for (const Figure& figure : measure()) {
            fmt::print("{:<72}{:>10.2f} {:<2}{:>9g} {:<2}  {:<3}", figure.name, figure.value, figure.unit,
                       figure.target, figure.unit, figure.value <= figure.target ? "yes" : "NO");
            if (figure.bareFrame) fmt::print("{:>12.1f} x", figure.value / *figure.bareFrame);
            fmt::print("\n");
        }
        std::fflush(stdout);
    }
}
