#pragma once

#include "support/player.h"

/// Reads the welcome if it comes, and waits until a heroine can be chosen.
void waitForHeroineChoice(Player& player);
/// From the screen's start to its confetti.
void playLevel1(Player& player, int heroine = 2);
