#pragma once

#include "support/player.h"

/// Item numbers. No list item among the defaults is locked behind an ad.
struct GownChoices {
    int top = 5;
    int skirt = 1;
    int sleeves = 1;
    int topColour = 1;
    int skirtColour = 9;
    int pattern = 2;
    int corsage = 1;
    int decoration = 1;
    int shoes = 2;
};

/// From the screen's start to its confetti. The functions below are its steps, in order.
void playLevel2(Player& player, const GownChoices& choices = {});

/// Top, skirt and sleeves, until the colours come.
void shapeGown(Player& player, const GownChoices& choices = {});
/// Carries a colour from the band to a part, "mote/shangyi" or "mote/xiayi".
void dye(Player& player, std::string_view part, int colour);
/// Colours both parts and confirms.
void colourGown(Player& player, const GownChoices& choices = {});
void cutGown(Player& player);
/// The lace, the pattern, the corsage and the decoration, until the heroine waits for her gown.
void trimGown(Player& player, const GownChoices& choices = {});
/// The gown, the shoes and the closing line.
void wearGown(Player& player, const GownChoices& choices = {});
