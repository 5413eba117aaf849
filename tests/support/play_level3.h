#pragma once

#include "game/levels/gk3/kelugk3_bu_view.h"
#include "support/player.h"

/// What the player picks in the tailoring, by item number.
struct SuitChoices {
    int style = 1;
    int colour = 1;
    int pattern = 1;
    int sequins = 1;
    int brooch = 1;
    int trousers = 1;
    int shoes = 1;
    /// The cloth is dragged onto the table instead of tapped.
    bool dragCloth = false;
};

/// From the screen's start to its confetti.
void playLevel3(Player& player, const SuitChoices& choices = {});

/// The steps of that play, in order.
namespace tailoring {

/// A tool that goes from dot to dot.
struct Tool {
    const char* name;
    const char* dots;
    Vec2 tip;
};

constexpr Tool kChalk{"fenbi", "dian1", KELUGK3BuView::kChalkTip};
constexpr Tool kScissors{"jiandao", "dian2", KELUGK3BuView::kScissorsTip};
constexpr Tool kNeedle{"zhen", "dian1", KELUGK3BuView::kNeedleTip};

/// Waits until the tape asks to be pulled, and takes its handle.
Player::Drag takeTape(Player& player);
/// The point of the window at a share of the tape's full length.
Vec2 alongTape(Player& player, float percent);
/// The intro and all six lines.
void measure(Player& player);
void chooseStyle(Player& player, int style);
void chooseCloth(Player& player, int colour, bool drag = false);
/// A dot of piece 1 or 2, or null.
Node* dotOf(Player& player, int piece, std::string_view set, int tag);
/// Waits for a tool to arrive, and picks it up.
Player::Drag takeTool(Player& player, const Tool& tool);
/// One stroke from a dot to the end of the outline.
void followOutline(Player& player, int piece, const Tool& tool, int firstDot = 1);
/// Unrolls, chalks and cuts.
void makePiece(Player& player, int piece);
void threadNeedle(Player& player);
void iron(Player& player);
void trimJacket(Player& player, const SuitChoices& choices);
/// The jacket, trousers and shoes, and the closing line.
void dressPartner(Player& player, const SuitChoices& choices);

}  // namespace tailoring
