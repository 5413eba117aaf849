#include <gtest/gtest.h>

#include "support/player.h"

TEST(ScreenSwitch, Smoke) {
    Player player;
    player.shot("logo");
    player.wait(2.6);
    player.shot("tiles");
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    player.startAt(CURRENTSCENE::Gown);
    player.tap("hud_set_on");
    player.wait(1);
    player.shot("hud");
}
