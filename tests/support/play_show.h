#pragma once

#include "support/player.h"

/// From the stage's start until the couple and the buttons are in place, with the promoted apps put away.
void settleOnStage(Player& player);
/// From a settled stage: opens the camera and waits until it can be used.
void openCamera(Player& player);
/// Slides the camera's zoom to a fraction of its way.
void zoomTo(Player& player, float fraction);
/// Puts the photo on screen away.
void closePhoto(Player& player);
/// From the stage's start: every light mode, then a zoomed photo, which is not kept.
void playShow(Player& player);
