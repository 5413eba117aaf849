#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game {

/// The salon's hairstyles. The numbers are the tags of their cards, and part of their files' names.
struct Hairstyle {
    static constexpr int kWaves = 1;
    static constexpr int kPonytail = 2;
    static constexpr int kBun = 3;
    static constexpr int kBraid = 4;
    static constexpr int kAll[] = {kWaves, kPonytail, kBun, kBraid};

    /// The colour of hair that has not been dyed.
    static constexpr int kNatural = 1;

    static std::string sceneFile(int style);
    /// The finished hair in a colour, or with {} left for the colour.
    static std::string picture(int style, int colour);
    static std::string pictures(int style);
};

/// Fades a piece of hair or a view of the heroine in, or out. One that a hairstyle lacks is skipped.
void showPiece(engine::Node* piece);
void fadePiece(engine::Node* piece);

}  // namespace game
