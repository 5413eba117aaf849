/*
 * Covers the choice of a heroine, who is kept as a number in the DataManager singleton, and the
 * welcome that comes before it. The welcome has to be over before a tap counts, and it is given
 * once per run, so the tests either wait for it or enter the scene a second time. The story test
 * loads the dialogue layouts directly and measures their texts.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/text/label.h"
#include "game/core/data_manager.h"
#include "game/levels/common/dialogue_boxes.h"
#include "support/play_level1.h"

namespace {

int heroine() { return DataManager::getInstance().getSelectRenKELUGAME(); }

TEST(Level1, TakesOneChoiceAndOnlyAfterTheWelcome) {
    Player player;
    player.startAt(CURRENTSCENE::Heroine);
    player.tap("tool1/ren");
    // A tap that was taken would have stored 1, so the unchanged 2 shows that it was ignored.
    EXPECT_EQ(heroine(), 2);
    waitForHeroineChoice(player);
    EXPECT_FALSE(canBeSeen(findNode("left")));

    // A swipe turns the page, whether it starts on her or beside her, and chooses nobody.
    player.swipe({400, 600}, {100, 600});
    player.wait(0.3);
    player.swipe({620, 800}, {300, 800});
    player.wait(0.3);
    EXPECT_FALSE(canBeSeen(findNode("right")));
    EXPECT_EQ(heroine(), 2);

    player.tap("tool3/ren");
    // After the choice of 3, neither the arrow nor a tap in the middle may change her or play the
    // sound again.
    player.tap("left");
    player.wait(0.3);
    player.tap(windowSize().centre());
    EXPECT_EQ(heroine(), 3);
    EXPECT_EQ(player.sound.count("yahaha.mp3"), 1);
    EXPECT_EQ(player.readLine(), LanguageManager::getInstance().getInfo("2_2"));
    player.waitForConfetti();
}

TEST(Level1, WelcomesOnceInARunEvenIfThePlayerLeftMeanwhile) {
    Player player;
    player.startAt(CURRENTSCENE::Heroine);
    player.waitFor(isShown("skip_sprite"));
    player.next();
    player.startAt(CURRENTSCENE::Heroine);
    EXPECT_EQ(findNode("dhk_root"), nullptr);
    player.tap("tool1/ren");
    EXPECT_EQ(heroine(), 1);
}

TEST(Story, EveryLineIsLargeAndWholeInEveryLanguage) {
    constexpr float kSmallestLetters = 27;
    Player player;
    const auto expectFit = [&](Label& label, const std::string& key) {
        // Languages are counted from 1 up to German, so one added behind it in the enum would not
        // be measured.
        for (int language = 1; language <= static_cast<int>(LANGUAGE_TYPE::German); ++language) {
            SCOPED_TRACE(fmt::format("{} in language {}", key, language));
            LanguageManager::getInstance().setCurrentLanguage(static_cast<LANGUAGE_TYPE>(language));
            label.setText(LanguageManager::getInstance().getInfo(key));
            EXPECT_FALSE(label.text().empty());
            EXPECT_GE(label.fittedFontSize(), kSmallestLetters);
            EXPECT_EQ(label.missingGlyphs(), 0);
            player.shot(key);
        }
    };
    const auto load = [&](const char* file) -> Node& {
        return player.scene().addChild(
            ReaderManager::getNodeFromStudio(file, ALIGNTYPE::Centre, SCALETYPE::Fit));
    };
    for (const char* file : {"q_csb/1_dialog.csb", "q_csb/2.csb"}) {
        for (Node* box : load(file).part("dhk_root").children()) {
            box->setZ(1);  // In front of the other boxes, for its screenshots.
            // The key is read from the text node as an argument, before expectFit overwrites that
            // text.
            expectFit(box->part<Label>("text"), dialogue::keyOf(box->part("text")));
        }
    }
    expectFit(load("q_csb/1.csb").part<Label>("text_choose"), "1_3");
}

}  // namespace
