/*
 * Plays level 4: picks a hairstyle, shapes the hair, gels and dyes it and puts a clip on. The
 * waves are combed first and swiped without turning the chair; the other styles skip the comb and
 * have the chair turned before and after. Tools come from the bar through takeTool, which waits
 * for the jump that marks a tool's turn, and so keeps each step behind the one before.
 */
#include "support/play_level4.h"

#include <fmt/core.h>

#include "game/levels/gk4/gk4_ui_view.h"
#include "game/levels/gk4/hairstyle.h"

namespace salon {
namespace {

using Tool = KELUGK4UIView::Tool;

void turnChair(Player& player) {
    player.waitFor(isShown("fanzhuan"));
    player.wait(0.6);
    player.shot("turn");
    player.tap("fanzhuan");
}

}  // namespace

void chooseHairstyle(Player& player, int hairstyle) {
    player.readLine("salon-line");
    player.waitFor(isShown("root/type1"));
    player.wait(1.2);
    player.tap(fmt::format("root/type{}", hairstyle));
    player.wait(0.3);
    player.shot("cards");
    // Reached by climbing two levels up from the first card, so that the button is the one that
    // belongs to these cards and not another node called btn_ok.
    player.tap(player.node("root/type1").parent()->parent()->part("btn_ok"));
    player.waitFor(isGone("root/type1"));
}

Player::Drag takeTool(Player& player, std::string_view tool) {
    const std::string path = fmt::format("tool/{}", tool);
    // A tool may be on the bar before its turn, so being there is not enough; running actions are
    // taken as its jump.
    player.waitFor({path + " to jump", [&] { return findNode(path) && findNode(path)->hasActions(); }});
    player.shot(tool);
    return player.drag(player.node(path));
}

void comb(Player& player) {
    // Each stroke ends with a release, so the comb is taken from the bar again, after its next
    // jump, four times over.
    for (int stroke = 1; stroke <= 4; ++stroke) {
        takeTool(player, "shuzi").until("shuzi_tishi", KELUGK4UIView::tipOf(Tool::Comb)).release();
        player.wait(0.8);
        player.shot("combing");
    }
}

void swipe(Player& player, int hairstyle) {
    if (hairstyle != Hairstyle::kWaves) turnChair(player);
    // The arrows are numbered from 1, and the first number without a node ends the loop. findNode
    // also returns nodes that cannot be seen, so an arrow counts as soon as it is in the scene,
    // and the wait below holds until a guide shows.
    for (int arrow = 1; findNode(fmt::format("node{}", arrow)); ++arrow) {
        player.waitFor(isShown("jiantou_line"));
        player.wait(0.7);
        player.shot("swipe");
        player.traceGuide();
        player.wait(0.6);
    }
    if (hairstyle != Hairstyle::kWaves) turnChair(player);
}

void gel(Player& player) {
    takeTool(player, "fajiao").until("wancheng", KELUGK4UIView::tipOf(Tool::Gel)).release();
    player.wait(0.5);
    player.shot("gelling");
}

void dye(Player& player, int colour) {
    constexpr int kRows = 24;
    player.tap(player.listItem(colour));
    // Taken before the bottle is lifted, as the frame in which at() places its shares of width and
    // height.
    const Rect hair = player.node("wancheng").worldBox();
    const auto at = [&](float x, float y) { return hair.origin + hair.size.at({x, y}); };
    auto bottle = takeTool(player, "ranfa");
    for (int row = 0; row <= kRows; ++row) {
        // The 25 rows run from share 1 of the height to share 0. Even rows go from 0 to 1 across
        // and odd ones back, so each row starts on the side where the last one ended.
        const float y = 1 - static_cast<float>(row) / kRows;
        const auto from = static_cast<float>(row % 2);
        for (const float x : {from, 1 - from}) bottle.tipTo(at(x, y), KELUGK4UIView::tipOf(Tool::Dye));
        // In row 8, a third of the way with y at about 0.67, the bottle goes back to 0.7 across,
        // so that the picture shows it over the hair.
        if (row != kRows / 3) continue;
        bottle.tipTo(at(0.7f, y), KELUGK4UIView::tipOf(Tool::Dye));
        player.shot("dyeing");
    }
    bottle.release();
}

void addAccessory(Player& player, int accessory) {
    player.confirmList();
    // This "toushi" sits beside the hair and marks where the clip goes; the one that is dragged
    // there is the tool on the bar.
    const Vec2 place = centreOf(player.node("wancheng").parent()->part("toushi"));
    takeTool(player, "toushi").tipTo(place).release();
    player.tap(player.listItem(accessory));
    player.wait(0.6);
    player.shot("accessory");
    player.confirmList();
}

}  // namespace salon

void playLevel4(Player& player, const SalonChoices& choices) {
    salon::chooseHairstyle(player, choices.hairstyle);
    if (choices.hairstyle == Hairstyle::kWaves) salon::comb(player);
    salon::swipe(player, choices.hairstyle);
    salon::gel(player);
    salon::dye(player, choices.colour);
    salon::addAccessory(player, choices.accessory);
    player.waitForConfetti();
    player.wait(0.7);
    player.shot("salon-done");
}
