#pragma once

#include <random>

#include "support/player.h"

/// Looks at the screen and does the one thing that it asks for: closes a pop-up or a line, traces a guide,
/// uses the tool that is offered, picks from a list, taps OK. It knows nothing of how the level came to be as
/// it is. When nothing is asked it waits a moment. It never leaves the screen.
void followHint(Player& player, std::mt19937& random);

/// Closes the top-most pop-up or the HUD's panel. False when nothing is in the way.
bool closePopUp(Player& player);
