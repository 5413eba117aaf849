#pragma once

#include "game/levels/gk5/make_up_tools.h"
#include "support/player.h"

/// What to pick in the make-up level: an item of each list, and which of the three sets of lashes and brows.
struct MakeUpChoices {
    int pupils = 1;
    int eyeliner = 2;
    int eyeShadow = 1;
    int lashSet = 1;
    int lashes = 1;
    int browSet = 1;
    int brows = 3;
    int lipstick = 5;
    int blush = 2;
    int earrings = 1;
    int necklace = 4;
    /// With 0 she keeps what the salon gave her, and the level is ended by the case's own OK button.
    int hair = 2;
    int headwear = 1;
};

/// Turns the pages of the make-up case by its arrows until a tool is in sight.
Node& turnToTool(Player& player, std::string_view tool);
/// Taps a tool, and then an item of its list.
void chooseMakeUp(Player& player, std::string_view tool, int item);
/// Pulls a brush up out of the case, and holds it until it has settled in the hand.
Player::Drag pickUpBrush(Player& player, std::string_view tool);
/// Brushes to and fro over all of the brush's layer of the face.
void paintAllOver(Player& player, std::string_view tool);

/// From the start of the make-up level to its confetti.
void playLevel5(Player& player, const MakeUpChoices& choices = {});
