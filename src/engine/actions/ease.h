#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// How an action's progress follows time.
struct Ease {
    enum Curve { Linear, In, Out, BackIn, BackOut, ExpoOut, SineInOut };

    // Not explicit: callers write `Ease::BackOut`.
    constexpr Ease(Curve curve = Linear, float rate = 2) : curve(curve), rate(rate) {}
    /// Starts slowly; the higher the rate, the more so.
    static constexpr Ease in(float rate) { return {In, rate}; }
    /// Starts fast and slows down.
    static constexpr Ease out(float rate) { return {Out, rate}; }
    /// By the name that scene files use.
    static std::optional<Ease> named(std::string_view name);

    /// Exactly 0 at 0 and 1 at 1; the back curves overshoot in between.
    float operator()(float t) const;

    Curve curve;
    float rate;
};

}  // namespace engine
