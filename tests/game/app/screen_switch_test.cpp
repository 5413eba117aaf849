/*
 * Runs the game through a simulated player and checks how screens follow one another and how the
 * buttons over them behave. A test brings the player to a screen, taps or asks for a switch, lets
 * steps or seconds pass and then reads the recorded Java calls, sounds and nodes. Recordings are
 * cleared midway where only later ones should count.
 */
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/core/sound_manager.h"
#include "support/engine_test.h"
#include "support/play_show.h"
#include "support/player.h"

namespace {

using enum CURRENTSCENE;

// Null between the clearing of one screen and the building of the next.
BaseView* screen() { return MainLayer::getInstance().getUINode(); }

TEST(ScreenSwitch, TheLogoLeadsHomeWhereTheMusicStarts) {
    Player player;
    EXPECT_EQ(player.java.count("showSplash"), 1);
    EXPECT_EQ(player.java.count("onAllInit"), 1);
    EXPECT_EQ(player.sound.music, "");
    player.shot("logo");
    player.waitFor(isOnScreen(Home));
    EXPECT_EQ(player.sound.music, "bg.mp3");
    EXPECT_FALSE(ButtonLayer::getInstance().isVisible());
}

TEST(ScreenSwitch, TheCurtainClearsBuildsAndLiftsOnTimeAndTakesEveryTouch) {
    Player player;
    player.startAt(Heroine);
    const Ref<> popup = UiLayer::getInstance().add();
    ScreenManager::getInstance().changeScene(Gown, true);
    // Clearing falls on step 18 and building 60 steps later; both are checked one step before and
    // on the step itself.
    player.step(17);
    EXPECT_NE(screen(), nullptr);
    player.step();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(popup);
    player.step(59);
    EXPECT_EQ(screen(), nullptr);
    player.step();
    EXPECT_NE(screen(), nullptr);
    player.wait(1.6);
    // The curtain still takes the touches here, so this tap must not reach the arrow and leave
    // Gown.
    player.tap("hud_next");
    player.wait(0.1);
    EXPECT_TRUE(isOnScreen(Gown).isMet());
}

TEST(ScreenSwitch, OfTwoSwitchesOnlyTheSecondBuildsItsScreen) {
    Player player;
    player.startAt(Gown);
    // Drops the calls made on the way to Gown, so the counts below belong to the two switches.
    player.java.calls.clear();
    ScreenManager::getInstance().changeScene(Tailoring, true);
    player.wait(1);
    player.startAt(Show);
    EXPECT_EQ(player.java.count("showBanner"), 1);
    EXPECT_EQ(player.java.count("showInterstitial"), 0);
}

TEST(Hud, TheArrowWalksTheLevelsAndTwoTapsOnTheStageSwitchOnce) {
    Player player;
    player.startAt(MakeUp);
    player.next();
    settleOnStage(player);
    player.tap("hud_next");
    player.tap("hud_next");
    player.waitFor(isOnScreen(Heroine));
    // One sound for two taps: the second tap started no second switch.
    EXPECT_EQ(player.sound.count("zhizuowancheng.mp3"), 1);
    EXPECT_EQ(player.node("hud_next").color(), kWhite);
}

TEST(Hud, KeepsClearOfANotchAndFoldsSilentlyOnATouchElsewhere) {
    Player player({.device = kTallPhone});
    player.startAt(Gown);
    player.tap("hud_set_on");
    player.wait(0.5);
    player.shot("unfolded");
    for (const char* name : {"hud_set_off", "hud_home", "hud_next"}) {
        const Rect box = player.node(name).worldBox();
        // The buttons end below the top of the safe area, but less than 30 below it.
        EXPECT_LT(box.top(), player.engine().safeArea().top()) << name;
        EXPECT_GT(box.top(), player.engine().safeArea().top() - 30) << name;
    }
    player.tap("hud_common");
    EXPECT_EQ(player.java.count("showCommon"), 1);
    player.sound.effects.clear();
    player.tap(windowSize().centre());
    player.wait(0.5);
    EXPECT_THAT(player.sound.effects, IsEmpty());
    for (const char* name : {"hud_home", "hud_common", "hud_music_on", "hud_set_off"})
        EXPECT_TRUE(isGone(name).isMet()) << name;
}

TEST(Hud, MusicSwitchedOffStaysOffAfterARestart) {
    Player player;
    const auto openPanel = [&] {
        player.startAt(Gown);
        player.tap("hud_set_on");
        player.wait(0.5);
    };
    openPanel();
    player.tap("hud_music_on");
    // Set by hand, so that the 0 after the restart can come only from the stored choice.
    player.sound.musicVolume = 1;
    player.sound.effects.clear();
    player.restart();
    openPanel();
    EXPECT_EQ(player.sound.musicVolume, 0);
    EXPECT_THAT(player.sound.effects, IsEmpty());
    player.tap("hud_music_off");
    EXPECT_EQ(player.sound.musicVolume, 1);
}

}  // namespace
