/*
 * Taps through consent, logo and home screen until level 1 opens.
 */
#include "support/play_home.h"

void waitForHome(Player& player) {
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    player.waitFor(
        {"the start button to land", [&] { return player.node("kaishi").opacity() == Node::kOpaque; }});
}

void playFirstStart(Player& player) {
    player.wait(0.6);
    player.shot("consent");
    player.tap("agree");
    player.waitFor(isOnScreen(CURRENTSCENE::Logo));
    player.shot("logo");
    waitForHome(player);
}

void playHome(Player& player) {
    // After playFirstStart this wait is already met and costs no step, so both kinds of start can
    // come through here.
    waitForHome(player);
    player.shot("home");
    player.tap("kaishi");
    player.waitFor(isOnScreen(CURRENTSCENE::Heroine));
}
