/*
 * Strings the steps for home, the five levels and the show into one run. Each level's play leaves
 * off at its confetti, and next() then carries the player to the following screen.
 */
#include "support/play_game.h"

#include "support/play_home.h"
#include "support/play_level1.h"
#include "support/play_show.h"

void playLevels(Player& player, const GameChoices& choices) {
    playLevel1(player, choices.heroine);
    player.next();
    playLevel2(player, choices.gown);
    player.next();
    playLevel3(player, choices.suit);
    player.next();
    playLevel4(player, choices.salon);
    player.next();
    playLevel5(player, choices.makeUp);
    player.next();
}

void playWholeGame(Player& player, const GameChoices& choices, const std::function<void()>& onStage) {
    // Looked for once, without waiting, so the dialog must already be in the scene at the call.
    if (findNode("agree")) playFirstStart(player);
    playHome(player);
    playLevels(player, choices);
    playShow(player);
    if (onStage) onStage();
    player.next();
}
