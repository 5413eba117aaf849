/*
 * Bends an action's even progress along a curve, and finds curves by name.
 */
#include "engine/actions/ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// Below 0 until t is about 0.63, which draws back before going forward: 0.5 gives about -0.09.
float pullBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

}  // namespace

std::optional<Ease> Ease::named(std::string_view name) {
    constexpr std::pair<std::string_view, Curve> kNames[] = {
        {"Linear", Linear},   {"QuadIn", In},       {"QuadOut", Out},         {"BackIn", BackIn},
        {"BackOut", BackOut}, {"ExpoOut", ExpoOut}, {"SineInOut", SineInOut},
    };
    for (const auto& [known, curve] : kNames) {
        // The curve gets the default rate of 2, which makes QuadIn and QuadOut quadratic.
        if (known == name) return curve;
    }
    return {};
}

float Ease::operator()(float t) const {
    // The ends are fixed because ExpoOut would reach only about 0.999 at 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Linear: break;
        case In: return std::pow(t, rate);
        case Out: return 1 - std::pow(1 - t, rate);
        case BackIn: return pullBack(t);
        case BackOut: return 1 - pullBack(1 - t);
        case ExpoOut: return 1 - std::exp2(-10 * t);
        case SineInOut: return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
    }
    return t;
}

}  // namespace engine
