/*
 * Plays level 1: pages to a heroine, taps her, reads the line that follows and waits for the
 * confetti.
 */
#include "support/play_level1.h"

#include <fmt/core.h>

void waitForHeroineChoice(Player& player) {
    player.waitFor(isOnScreen(CURRENTSCENE::Heroine));
    player.waitFor([] { return canBeSeen(findNode("dhk_root")) || canBeSeen(findNode("text_choose")); });
    if (findNode("dhk_root")) player.readLine("welcome");
    player.waitFor(isShown("text_choose"));
    player.wait(0.8);
}

void playLevel1(Player& player, int heroine) {
    waitForHeroineChoice(player);
    player.shot("heroine-1");
    // Heroine 1 is in view at the start, so heroine 3 takes two taps on the arrow, for pages 2 and
    // 3.
    for (int page = 2; page <= heroine; ++page) {
        player.tap("right");
        player.wait(0.4);
        player.shot(fmt::format("heroine-{}", page));
    }
    player.tap(fmt::format("tool{}/ren", heroine));
    player.wait(0.7);
    player.shot("chosen");
    player.readLine("off-to-the-studio");
    player.waitForConfetti();
    player.wait(1);
    player.shot("level-1-confetti");
}
