#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "game/app/layers.h"
#include "support/app_server.h"
#include "support/eventually.h"
#include "support/follow_hints.h"
#include "support/random_player.h"

namespace {

using Reach = RandomPlayer::Reach;

/// Has every answer arrive before the next frame, so that a seed plays the same however busy the computer is.
void keepInStepWithServer(Player& player) {
    player.stepper = [&player, step = player.stepper, clock = 1e6]() mutable {
        HttpClient& http = player.engine().http();
        ASSERT_TRUE(eventually([&] {
            http.poll(++clock);
            return http.pending() == 0;
        }));
        step();
    };
}

/// With no finger on the glass nothing is carried, no sound goes on for ever, every pop-up can be closed, the
/// band scrolls and the HUD is in reach.
void expectComesToRest(Player& player, RandomPlayer& child) {
    child.letGo();
    player.waitFor({"the dragged copy to go", [] { return !findNode(EffectLayer::kDragCopy); }}, 1);
    player.waitFor({"the looping sounds to stop", [&] { return player.sound.loops.empty(); }}, 10);
    player.waitFor({"the pop-ups to close and the HUD to be there", [&] {
                        if (closePopUp(player) || !EffectLayer::getInstance().isVisible()) return false;
                        return ScreenManager::getInstance().currentScene() < CURRENTSCENE::Heroine ||
                               (isShown("hud_next").isMet() && isShown("hud_set_on").isMet());
                    }});
    if (const Node* band = bandOnScreen()) {
        EXPECT_TRUE(band->isUpdating()) << "the band stands still";
    }
}

using AnyInput = testing::TestWithParam<CURRENTSCENE>;

TEST_P(AnyInput, BreaksNothing) {
    forEachSeed(static_cast<unsigned>(GetParam()), 1, [](unsigned seed) {
        std::mt19937 random(seed);
        const bool firstStart = GetParam() == CURRENTSCENE::None;
        AppServer server;
        server.answer("/port/api/protocal?p_type=1",
                      {R"({"data": {"p_content": "<p>We keep nothing.</p>"}})"});
        // Every other seed plays against an attacker's server instead of a merely unreliable one.
        seed % 2 ? server.beHostile(seed) : server.beFlaky(seed);
        Player player({.device = deviceFor(seed),
                       .consented = !firstStart,
                       .language = static_cast<LANGUAGE_TYPE>(random() % 13 + 1),
                       .server = server.address()});
        RandomPlayer child(player, seed, Reach::WholeGame);
        keepInStepWithServer(player);
        if (!firstStart) player.startAt(GetParam());
        child.followHintsFor(static_cast<int>(random() % 5000));
        for (int round = 1; round <= 15; ++round) {
            child.playRound();
            if (round % 5 == 0) expectComesToRest(player, child);
        }
        // This may be a second visit, after a first that was left at any moment.
        const CURRENTSCENE scene = ScreenManager::getInstance().currentScene();
        if (scene >= CURRENTSCENE::Heroine && scene < CURRENTSCENE::Show) child.finishLevel();
        return child.events();
    });
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, AnyInput, testing::ValuesIn(kStarts), nameOfStart);

using AnyInputInALevel = testing::TestWithParam<CURRENTSCENE>;

TEST_P(AnyInputInALevel, LeavesAWayToFinishIt) {
    forEachSeed(static_cast<unsigned>(GetParam()), 3, [](unsigned seed) {
        Player player({.device = deviceFor(seed)});
        player.startAt(GetParam());
        RandomPlayer child(player, seed, Reach::ThisScreen);
        const auto hasLeft = [] { return ScreenManager::getInstance().currentScene() != GetParam(); };
        for (int round = 1; round <= 40 && !child.hasSeenConfetti(); ++round) {
            child.playRound();
            if (round % 3 == 0) expectComesToRest(player, child);
            // Very rarely a HUD button slides under a finger that is following a hint.
            if (hasLeft()) return child.events();
        }
        child.finishLevel();
        expectComesToRest(player, child);
        for (const char* hint : {"click_head", "move_head", "particle_guide", "jiantou_line"})
            EXPECT_EQ(findNode(hint), nullptr) << hint << " is left over";
        return child.events();
    });
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, AnyInputInALevel,
                         testing::Values(CURRENTSCENE::Heroine, CURRENTSCENE::Gown, CURRENTSCENE::Tailoring,
                                         CURRENTSCENE::Hair, CURRENTSCENE::MakeUp),
                         nameOfStart);

}  // namespace
