#pragma once

#include "game/core/singleton.h"

namespace game {

/// What screens and levels are laid out for.
constexpr Size kScreenDesign{680, 1210};
/// What many pop-ups are laid out for.
constexpr Size kPopupDesign{680, 1024};

inline Size windowSize() { return Engine::current().windowSize(); }

/// The height of a notch, in whole pixels.
inline float safeTopInset() { return std::trunc(windowSize().height - Engine::current().safeArea().top()); }

}  // namespace game
