#pragma once

#include "game/app/screen_manager.h"

namespace game {

class BaseView;

/// The screen of a number; null for a number that has none. Only this knows all the screens.
std::shared_ptr<BaseView> makeScreen(CURRENTSCENE scene);

}  // namespace game
