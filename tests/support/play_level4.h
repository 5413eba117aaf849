#pragma once

#include "support/player.h"

/// What the player picks in the salon.
struct SalonChoices {
    int hairstyle = 1;
    int colour = 3;
    int accessory = 1;
};

/// The steps of level 4, each from the end of the one before.
namespace salon {

void chooseHairstyle(Player& player, int hairstyle);
/// Waits until a tool on the bar jumps, and takes hold of it.
Player::Drag takeTool(Player& player, std::string_view tool);
void comb(Player& player);
/// Traces every arrow, turning the chair before and after if the hairstyle wants that.
void swipe(Player& player, int hairstyle);
void gel(Player& player);
/// Sprays all of the hair.
void dye(Player& player, int colour);
/// Confirms the dye, then puts a clip on and confirms that.
void addAccessory(Player& player, int accessory);

}  // namespace salon

/// Plays level 4 from its start to its confetti.
void playLevel4(Player& player, const SalonChoices& choices = {});
