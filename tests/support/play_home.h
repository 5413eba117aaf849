#pragma once

#include "support/player.h"

/// Waits until the home screen has played its opening, and the start button has landed.
void waitForHome(Player& player);
/// From the consent dialog of a first start to the finished home screen.
void playFirstStart(Player& player);
/// From the home screen to level 1.
void playHome(Player& player);
