/*
 * Plays level 3: measures, picks style and cloth, makes two pieces, sews, irons, trims and dresses
 * the partner. Tools are held through a Player::Drag, which has to be released before the next
 * tool can be taken. The outlines are followed by looking up numbered dots in the scene, so their
 * shape and length are not repeated here. Where the game shows an end, such as the notebook or the
 * vanished creases, the loops watch for that and do not count strokes.
 */
#include "support/play_level3.h"

#include <fmt/core.h>

#include "game/core/game_helper.h"
#include "game/levels/gk3/kelugk3_zhan_shi_view.h"

namespace tailoring {
namespace {

/// Long enough for a figure or a tool to slide in, or for the black between two steps to clear.
constexpr double kSettle = 1.6;

void pick(Player& player, int item, std::string_view shotName) {
    player.tap(player.listItem(item));
    player.wait(1);
    player.shot(shotName);
    player.confirmList();
}

}  // namespace

Player::Drag takeTape(Player& player) {
    player.waitFor(isShown("niao/jiantou"));
    return player.drag("niao");
}

// A percent of 20 is the point a fifth along the tape at half its height, turned from the tape's
// own coordinates into those of the window.
Vec2 alongTape(Player& player, float percent) {
    const Node& tape = player.node("chizi_loading");
    return tape.toWorld(tape.size().at({percent / 100, 0.5f}));
}

void measure(Player& player) {
    player.readLine("intro");
    for (int line = 1; line <= 6; ++line) {
        Player::Drag finger = takeTape(player);
        player.wait(0.5);
        if (line == 1 || line == 5) player.shot("tape");
        // The tape is pulled to 20, 24, 28 percent and so on until the notebook appears, so lines
        // of different lengths need no numbers of their own.
        for (float percent = 20; !canBeSeen(findNode("benzi")); percent += 4)
            finger.to(alongTape(player, percent));
        finger.release();
        player.wait(1.9);
        player.shot(fmt::format("measure-{}", line));
    }
}

void chooseStyle(Player& player, int style) {
    player.waitFor(isShown("rail"));
    player.wait(kSettle);
    const Node& tag = player.listItem(style);
    player.shot("styles");
    player.tap(tag);
    // The list has to be gone before the settling time starts, or the cloths would be looked for
    // while the old list still stands there.
    player.waitFor(isGone("select_yangshi_list"));
    player.wait(kSettle);
}

void chooseCloth(Player& player, int colour, bool drag) {
    const Node& cloth = player.listItem(colour);
    player.shot("cloths");
    if (!drag) return player.tap(cloth);
    // The short pull and the pause are there for the picture of the cloth in hand; until() then
    // carries it on to its goal in the same drag.
    Player::Drag finger = player.drag(cloth);
    finger.by({0, -80});
    player.wait(0.6);
    player.shot("cloth-in-hand");
    finger.until("tishi_ndoe").release();
}

// Both pieces are searched for the same set names and tags, so the search starts at the view of
// the one piece, such as bu_2_view for piece 2. The null after the last dot is what ends
// followOutline.
Node* dotOf(Player& player, int piece, std::string_view set, int tag) {
    return GameHelper::getChildFromNodeByNameAndTag(&player.node(fmt::format("bu_{}_view", piece)), set, tag);
}

Player::Drag takeTool(Player& player, const Tool& tool) {
    player.waitFor(isShown(tool.name));
    player.wait(0.6);
    player.shot(tool.name);
    return player.drag(tool.name);
}

void followOutline(Player& player, int piece, const Tool& tool, int firstDot) {
    Player::Drag finger = takeTool(player, tool);
    // The tags must run on without a gap, since the first missing one ends the stroke. The tool's
    // tip, not the finger, is brought onto each dot.
    for (int tag = firstDot; const Node* dot = dotOf(player, piece, tool.dots, tag); ++tag) {
        finger.tipTo(dot->worldPosition(), tool.tip);
        if (tag == 8) player.shot(fmt::format("{}-in-hand", tool.name));
    }
    finger.release();
}

void makePiece(Player& player, int piece) {
    // Being in the scene is enough here; traceGuide does its own waiting until the guide can be
    // swiped.
    player.waitFor([] { return findNode("jiantou_line") != nullptr; });
    player.wait(0.6);
    player.shot("roll");
    player.traceGuide();
    player.wait(0.6);
    player.shot("unrolling");
    followOutline(player, piece, kChalk);
    followOutline(player, piece, kScissors);
    player.wait(1);
    player.shot("cut-out");
}

void threadNeedle(Player& player) {
    player.waitFor([] {
        const Node* hand = findNode("youshou");
        // The tap goes to the middle of the window, so its moment counts and not its place. The
        // hand must stand at x 666 and less than 5 from y 235: 231 will do, 240 will not.
        return hand && hand->position().x == 666 && std::abs(hand->position().y - 235) < 5;
    });
    player.shot("needle-eye");
    player.tap(windowSize().centre());
    player.wait(1.5);
    player.shot("threaded");
}

void iron(Player& player) {
    player.waitFor(isShown("yundou"));
    player.wait(kSettle);
    player.shot("creased");
    // Measured once before the iron is lifted, so that the strokes keep to one box.
    const Rect jacket = player.node("zhezhou").worldBox();
    Player::Drag finger = player.drag("yundou");
    for (int pass = 0; canBeSeen(findNode("zhezhou")); ++pass) {
        // The iron swings between two points of the jacket. On a box of 200 x 300 they lie 60 and
        // 240, then 120 and 120, from its origin. The creases are looked at again after each
        // swing.
        const Vec2 turn = pass % 2 == 0 ? Vec2{0.3f, 0.8f} : Vec2{0.6f, 0.4f};
        finger.tipTo(jacket.origin + jacket.size.at(turn), KELUGK3ZhanShiView::kIronTip);
        if (pass == 6) player.shot("iron-in-hand");
    }
    finger.release();
    player.shot("ironed");
}

void trimJacket(Player& player, const SuitChoices& choices) {
    pick(player, choices.pattern, "pattern");
    pick(player, choices.sequins, "sequins");
    pick(player, choices.brooch, "brooch");
    player.wait(kSettle);
    player.shot("partner-returns");
}

void dressPartner(Player& player, const SuitChoices& choices) {
    Player::Drag finger = player.drag("mote/yifu");
    player.wait(0.6);
    player.shot("jacket-in-hand");
    finger.until("nan/yifu").release();
    player.shot("jacket-on");
    pick(player, choices.trousers, "trousers");
    pick(player, choices.shoes, "shoes");
    player.readLine("thanks");
}

}  // namespace tailoring

void playLevel3(Player& player, const SuitChoices& choices) {
    using namespace tailoring;
    measure(player);
    chooseStyle(player, choices.style);
    chooseCloth(player, choices.colour, choices.dragCloth);
    makePiece(player, 1);
    makePiece(player, 2);
    threadNeedle(player);
    // The needle runs along the same dots as the chalk, "dian1", and only piece 1 is sewn.
    followOutline(player, 1, kNeedle);
    iron(player);
    trimJacket(player, choices);
    dressPartner(player, choices);
    player.waitForConfetti();
    player.wait(1);
    player.shot("confetti");
}
