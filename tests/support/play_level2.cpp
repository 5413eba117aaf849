/*
 * Plays level 2 from the shaping of the gown to the moment the heroine wears it. The steps must
 * run in order, as each waits for, or acts on, what the one before has left on the screen. Items
 * are picked from lists through the player, while the three shapes are reached by tapping the gown
 * itself and reading the outcome from DataManager.
 */
#include "support/play_level2.h"

#include "game/core/data_manager.h"

namespace {

/// Taps a part until it has the style and the button to go on is there, then taps that.
void chooseStyle(Player& player, const char* part, DataManager::Getter style, int wanted,
                 const char* button) {
    constexpr int kMostTaps = 20;
    player.waitFor(isShown("click_head"));
    player.shot(std::string(part) + "-hint");
    // The style is read back after each tap instead of counted, so the order in which the taps
    // bring the styles does not matter. If the style is already right and the button in sight, no
    // tap is made.
    for (int taps = 0; (DataManager::getInstance().*style)() != wanted || !canBeSeen(findNode(button));
         ++taps) {
        // Tested before the tap, so 20 taps are made at most, and a style that the part never
        // takes ends in an error instead of an endless loop.
        if (taps == kMostTaps) throw std::runtime_error(std::string(part) + " never gets its style");
        player.tap(std::string("mote/") + part);
        player.wait(0.6);
    }
    player.shot(part);
    player.tap(button);
}

void pickItem(Player& player, int number, std::string_view shotName) {
    player.tap(player.listItem(number));
    player.wait(1);
    player.shot(shotName);
    player.confirmList();
}

}  // namespace

void shapeGown(Player& player, const GownChoices& choices) {
    player.waitFor(isOnScreen(CURRENTSCENE::Gown));
    chooseStyle(player, "shangyi", &DataManager::getGK2ShangYiKELUGAME, choices.top, "btn_ok");
    chooseStyle(player, "xiayi", &DataManager::getGK2XiaYiKELUGAME, choices.skirt, "btn_ok");
    chooseStyle(player, "xiuzi", &DataManager::getGK2XiuZiKELUGAME, choices.sleeves, "btn_yanse");
    player.waitFor(isShown("move_head"));
    player.shot("colours-hint");
}

void dye(Player& player, std::string_view part, int colour) {
    const ListIconView& swatch = player.listItem(colour);
    // For a swatch at (100, 600) and a part centred at (500, 300), the finger goes to (100, 300)
    // first and then across. The last stretch brings the tip of the dragged copy, not the finger,
    // to the part.
    const Vec2 target = centreOf(player.node(part));
    // Along the band first, so that the colour does not brush the other part on its way.
    player.drag(swatch).to({centreOf(swatch).x, target.y}).tipTo(target).release();
}

void colourGown(Player& player, const GownChoices& choices) {
    dye(player, "mote/shangyi", choices.topColour);
    dye(player, "mote/xiayi", choices.skirtColour);
    player.wait(0.5);
    player.shot("colours");
    player.confirmList();
}

// The fixed waits choose moments of the cutting for the pictures. The step itself ends when
// zhizuo_node is gone, however long that takes within the limit of waitFor.
void cutGown(Player& player) {
    player.waitFor(isShown("jiandao"));
    player.wait(1);
    player.shot("cutting-table");
    player.drag("jiandao").until("start_node").release();
    player.wait(4.5);
    player.shot("cutting");
    player.wait(3.5);
    player.shot("cut-out");
    player.waitFor(isGone("zhizuo_node"));
}

void trimGown(Player& player, const GownChoices& choices) {
    player.waitFor(isShown("leisi"));
    player.wait(1.2);
    player.shot("lace");
    // The lace is put on by tracing its guide; the three lists are worked through after that.
    player.traceGuide();
    pickItem(player, choices.pattern, "pattern");
    pickItem(player, choices.corsage, "corsage");
    pickItem(player, choices.decoration, "decoration");
    player.waitFor(isShown("move_head"));
    player.shot("heroine-comes");
}

void wearGown(Player& player, const GownChoices& choices) {
    player.drag("mote").until("ren").release();
    player.wait(0.6);
    player.shot("dressed");
    pickItem(player, choices.shoes, "shoes");
    player.readLine("dream-gown");
    player.waitForConfetti();
    player.wait(1);
    player.shot("level-2-confetti");
}

void playLevel2(Player& player, const GownChoices& choices) {
    shapeGown(player, choices);
    colourGown(player, choices);
    cutGown(player);
    trimGown(player, choices);
    wearGown(player, choices);
}
