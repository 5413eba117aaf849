/*
 * Drives the home screen from the title's wipe to the start of the first level, and checks the
 * buttons in its corners and the rating prompt. The buttons are judged by what they cause: sounds
 * played, popups in UiLayer and calls counted on the Java side. The prompt's turn depends on how
 * many levels were built before, so promptComes must run in whole rounds of three.
 */
#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "engine/widgets/loading_bar.h"
#include "game/app/layers.h"
#include "support/play_home.h"

namespace {

bool isPopupOpen() { return !UiLayer::getInstance().children().empty(); }

TEST(Home, WipesInTheTitleAndStartsOnlyOnceTheButtonHasLanded) {
    Player player;
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    EXPECT_EQ(player.sound.music, "bg.mp3");
    const auto& title = player.node<LoadingBar>("biaoti");
    player.waitFor([&] { return title.percent() == 1; });
    // The bar gains one percent a step, so 49 steps after 1 it stands at 50. There node_par is
    // level with the title's own position.
    player.step(49);
    EXPECT_EQ(title.percent(), 50);
    EXPECT_EQ(player.node("node_par").position(), title.position());
    EXPECT_FALSE(canBeSeen(findNode("ren1")));
    player.shot("wipe");

    player.waitFor(isShown("kaishi"));
    player.wait(0.8);
    // The button can be seen by now but has not landed, so the tap must stay without a sound.
    player.tap("kaishi");
    EXPECT_EQ(player.sound.count("kaishi.mp3"), 0);

    waitForHome(player);
    EXPECT_NEAR(player.node("ren1").position().x, 340, 0.1);
    player.waitFor(isShown("ren1/biyan"));
    player.shot("blink");
    player.tap("kaishi");
    // The second tap comes while the start is already under way; each sound must still be counted
    // once.
    player.tap("kaishi");
    player.waitFor(isOnScreen(CURRENTSCENE::Heroine));
    EXPECT_EQ(player.sound.count("kaishi.mp3"), 1);
    EXPECT_EQ(player.sound.count("anniutanru.mp3"), 1);
}

TEST(Home, EveryCornerAnswersOnEveryDevice) {
    for (const Device& device : {kPhone, kTablet, kTallPhone}) {
        Player player({.device = device, .consented = false});
        playFirstStart(player);
        player.shot("home");
        // The upper edge has to stay below the notch, which is taken off the full height of the
        // device.
        EXPECT_LE(player.node("kefu").worldBox().top(), static_cast<float>(device.height - device.notch));

        player.tap("kefu");
        player.wait(0.6);
        player.shot("service");
        player.tap("common");
        EXPECT_EQ(player.java.count("onCommon"), 0) << "the panel is modal";
        // The panel closes even though the finger is let go 100 units away on both axes. The
        // bubble below must do the opposite and ignore such a release.
        player.drag("close").by({-100, -100}).release();
        player.waitFor([] { return !isPopupOpen(); });

        player.drag("paopao/bubble").by({0, 300}).release();
        EXPECT_FALSE(isPopupOpen()) << "the finger has left the bubble";
        player.tap("paopao/bubble");
        player.wait(0.6);
        player.shot("languages");
        player.tap("close");
        EXPECT_FALSE(isPopupOpen());

        player.tap("privacy");
        player.shot("policy");
        player.tap("close");

        player.tap("common");
        player.tap("common");
        EXPECT_EQ(player.java.count("onCommon"), 2);
        // Opening the page from this corner does not count as having confirmed the rating prompt.
        EXPECT_FALSE(player.engine().store().getBool("has_pingfen"));
    }
}

/// Builds level 1 three times. Answers whether the prompt came, which only the last build may bring.
bool promptComes(Player& player) {
    const int adsBefore = player.java.count("showInterstitial");
    for (int build = 0; build < 3; ++build) {
        EXPECT_FALSE(canBeSeen(findNode("queren")));
        player.startAt(CURRENTSCENE::Heroine);
    }
    const bool came = canBeSeen(findNode("queren"));
    // The prompt replaces the interstitial of its turn: three builds show two ads and the prompt,
    // or three ads and no prompt.
    EXPECT_EQ(player.java.count("showInterstitial") - adsBefore, came ? 2 : 3);
    return came;
}

TEST(RatingPrompt, TakesEveryThirdAdsTurnUntilItIsConfirmed) {
    Player player;
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    for (const char* answer : {"bg/quxiao", "bg/close", "bg/queren"}) {
        ASSERT_TRUE(promptComes(player)) << answer;
        player.shot("prompt");
        EXPECT_EQ(player.java.count("onCommon"), 0);
        player.tap(answer);
        // In the first two rounds this late tap would show up as a call to onCommon, which the
        // next round expects to be still at 0.
        player.tap("queren");  // Too late: it is closing.
        player.waitFor(isGone("queren"));
    }
    EXPECT_EQ(player.java.count("onCommon"), 1);

    // The confirmation has to outlast a restart: three more builds now bring three ads.
    player.restart();
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    EXPECT_FALSE(promptComes(player));
}

}  // namespace
