#pragma once

#include <string>

#include "game/core/singleton.h"

namespace game {

/// What the shell tells the game.
struct Settings : Singleton<Settings> {
    /// Scheme and host of the promotion and privacy-policy server.
    std::string serverUrl;
};

/// Builds the frame that every screen lives in.
class GameMain {
public:
    /// Loads the stored settings, and stacks the four layers and the banner strip on the scene.
    static void onRun();
};

/// The stored key that says that the player has agreed to the privacy terms.
constexpr const char* kConsentKey = "yinsi_agree";

bool hasConsent();

/// Starts the game on the current engine: with the logo, or with the consent dialog on the first start.
void launch(std::string serverUrl);

}  // namespace game
