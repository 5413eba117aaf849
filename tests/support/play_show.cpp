/*
 * Plays the show: waits for the stage, goes through the lights, takes a zoomed photo and puts it
 * away. It ends with the next button in sight, so that next() can follow.
 */
#include "support/play_show.h"

#include <fmt/core.h>

#include "engine/widgets/slider.h"

void settleOnStage(Player& player) {
    player.waitFor(isOnScreen(CURRENTSCENE::Show));
    player.wait(0.5);
    player.tap("btn_close");
    player.waitFor(isGone("cai_view"));
}

void openCamera(Player& player) {
    player.tap("zhaoxiang");
    player.wait(0.6);
}

void zoomTo(Player& player, float fraction) {
    const auto& slider = player.node<Slider>("slider");
    const auto along = [&](float part) { return slider.toWorld(slider.size().at({part, 0.5f})); };
    // The swipe starts where the slider stands now: at 50 percent and with a fraction of 1, it
    // goes from the middle to the far end.
    player.swipe(along(static_cast<float>(slider.percent()) / 100), along(fraction));
}

void closePhoto(Player& player) {
    player.tap("close");
    player.waitFor(isGone("core"));
}

void playShow(Player& player) {
    settleOnStage(player);
    player.shot("stage");
    for (int mode = 1; mode <= 4; ++mode) {
        player.tap("dengguang");
        player.wait(1.7);
        player.shot(fmt::format("lights-{}", mode));
    }
    openCamera(player);
    player.shot("camera");
    zoomTo(player, 1);
    player.shot("zoomed");
    // The button that opened the camera now takes the picture.
    player.tap("zhaoxiang");
    player.wait(0.5);
    player.shot("photo");
    closePhoto(player);
    player.tap("cancel");
    player.waitFor(isShown("hud_next"));
}
