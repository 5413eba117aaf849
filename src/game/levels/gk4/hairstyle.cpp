/*
 * Builds the file names of a hairstyle from its number, and fades pieces in and out.
 */
#include "game/levels/gk4/hairstyle.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

std::string Hairstyle::sceneFile(int style) { return fmt::format("q_csb/4_toufa_view{}.csb", style); }

std::string Hairstyle::picture(int style, int colour) {
    return fmt::format(fmt::runtime(pictures(style)), colour);
}

// The doubled braces survive as {}, so style 2 gives "q_4/tf/q_2tfhao_{}.png", which `picture`
// fills with the colour.
std::string Hairstyle::pictures(int style) { return fmt::format("q_4/tf/q_{}tfhao_{{}}.png", style); }

void showPiece(engine::Node* piece) {
    if (!piece) return;
    piece->setVisible(true);
    // Starts from nothing, or the piece would flash up before its fade.
    piece->setOpacity(0);
    piece->run(engine::fadeIn(kFadeSeconds));
}

void fadePiece(engine::Node* piece) {
    if (piece) piece->run(engine::fadeOut(kFadeSeconds));
}

}  // namespace game
