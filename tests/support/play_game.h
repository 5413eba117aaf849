#pragma once

#include "support/play_level2.h"
#include "support/play_level3.h"
#include "support/play_level4.h"
#include "support/play_level5.h"

/// Everything that is picked on the way to the stage. By default she keeps the salon's hair and clip.
struct GameChoices {
    int heroine = 2;
    GownChoices gown;
    SuitChoices suit;
    SalonChoices salon;
    MakeUpChoices makeUp{.hair = 0, .headwear = 0};
};

/// From level 1 through all five levels, until the curtain has left the stage.
void playLevels(Player& player, const GameChoices& choices = {});
/// From the program's start, with or without the consent dialog, through the levels and the show to level 1
/// again. `onStage` is called at the end of the show.
void playWholeGame(Player& player, const GameChoices& choices = {},
                   const std::function<void()>& onStage = {});
