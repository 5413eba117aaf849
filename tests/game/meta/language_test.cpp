/*
 * Goes through the game's thirteen languages and checks that each can be chosen, is remembered and
 * can be read. The parameterised tests run once per language and walk the dialogs on screen, where
 * expectReadable looks at every label below a node. The plain tests cover the choice that follows
 * the device, and the text tables themselves. Current language and popups belong to shared
 * managers, so pick ends by making sure that its popup is gone.
 */
#include <gtest/gtest.h>

#include "engine/files/property_list.h"
#include "engine/text/label.h"
#include "engine/widgets/loading_bar.h"
#include "game/app/layers.h"
#include "game/core/game_helper.h"
#include "game/meta/ping_fen.h"
#include "support/play_home.h"

namespace {

constexpr int kLanguageCount = 13;

int currentLanguage() { return static_cast<int>(LanguageManager::getInstance().getCurrentLanguage()); }

// Walks the whole tree below the node. Each label needs some text, a glyph for every character and
// a font size of at least 18 after it was shrunk to fit its box.
void expectReadable(const Node& node) {
    constexpr float kLeastFontSize = 18;
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        EXPECT_NE(label->text(), "");
        EXPECT_EQ(label->missingGlyphs(), 0) << label->text();
        EXPECT_GE(label->fittedFontSize(), kLeastFontSize) << label->text();
    }
    for (const Node* child : node.children()) expectReadable(*child);
}

// Needs the home screen with its bubble in reach. The number is the tag of the entry in the list;
// 0 is the entry that follows the device.
void pick(Player& player, int language) {
    player.tap("paopao/bubble");
    player.tap(*GameHelper::getChildFromNodeByNameAndTag(&UiLayer::getInstance(), "language", language));
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    EXPECT_EQ(findNode("language"), nullptr);
}

class EachLanguage : public testing::TestWithParam<int> {};

TEST_P(EachLanguage, CanBePickedAndIsStillThereAfterARestart) {
    Player player({.consented = false});
    playFirstStart(player);
    pick(player, GetParam());
    EXPECT_EQ(player.node("paopao/bubble").tag(), GetParam());

    player.restart();
    // The consent given at the first start was stored, so it is not asked for again.
    EXPECT_EQ(findNode("agree"), nullptr);
    waitForHome(player);
    EXPECT_EQ(currentLanguage(), GetParam());
    EXPECT_EQ(player.node("privacy").tag(), GetParam());
    // Compares two truths: language 1 must have this title picture, and every other language must
    // not.
    EXPECT_EQ(player.node<LoadingBar>("biaoti").picture() == "q_kaichang/q_zwbt.png", GetParam() == 1);
    player.shot("home");
}

TEST_P(EachLanguage, FitsTheDialogs) {
    Player player({.consented = false, .language = static_cast<LANGUAGE_TYPE>(GetParam())});
    // Read before the first start is played through, because that closes the dialog.
    expectReadable(player.node("di"));
    playFirstStart(player);
    expectReadable(player.node("privacy"));
    const auto readAndClose = [&](std::string_view name) {
        player.wait(0.6);
        player.shot(name);
        // The parent of the close button is taken as the dialog, so one helper can serve all four.
        expectReadable(*player.node("close").parent());
        player.tap("close");
        player.waitFor(isGone("close"));
    };
    for (const char* button : {"kefu", "bubble", "privacy"}) {
        player.tap(button);
        readAndClose(button);
    }
    // Added directly, since in play the prompt would come only after several levels.
    UiLayer::getInstance().addSUINode(make<PingFenView>(), ADD_UI_TYPE::Pop);
    readAndClose("rating");
}

// The end of Range is not included, so the + 1 is needed to reach language 13.
INSTANTIATE_TEST_SUITE_P(Language, EachLanguage, testing::Range(1, kLanguageCount + 1));

TEST(Language, FollowsTheDeviceIfThatAnswers) {
    Player player({.language = LANGUAGE_TYPE::Thai});
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    // The device now gives no answer, so following it must keep the language in use, 12. The same
    // holds below when the call throws.
    player.java.answers.erase("getLanguage");
    pick(player, 0);
    EXPECT_EQ(currentLanguage(), 12);
    player.java.throwing.insert("getLanguage");
    pick(player, 0);
    EXPECT_EQ(currentLanguage(), 12);
    player.java.throwing.clear();
    player.java.answers["getLanguage"] = "8";
    pick(player, 0);
    EXPECT_EQ(currentLanguage(), 8);
}

TEST(Language, NoTextOfAnyTableLacksAGlyph) {
    Player player;
    // A check of the check: if this character were not reported as missing, the zeros expected
    // below would mean nothing.
    ASSERT_GT(Label("\U0010FFFD").missingGlyphs(), 0) << "no font has this one";
    const Property english = readPropertyList("language/language_yingyu.xml");
    // An empty table would let the loops below pass without looking at a single text.
    ASSERT_FALSE(english.items.empty());
    LanguageManager& languages = LanguageManager::getInstance();
    for (int language = 1; language <= kLanguageCount; ++language) {
        languages.setCurrentLanguage(static_cast<LANGUAGE_TYPE>(language));
        // The ids come from the English table and are looked up in each language, so an entry that
        // a translation lacks is found as well.
        for (const Property& entry : english.items) {
            SCOPED_TRACE(testing::Message() << entry["id"].text << " in language " << language);
            const std::string text = languages.getInfo(entry["id"].text);
            EXPECT_NE(text, "");
            // Tried in both weights, as a glyph may be there in one and missing in the other.
            for (const bool bold : {false, true}) EXPECT_EQ(Label(text, {.bold = bold}).missingGlyphs(), 0);
        }
    }
}

}  // namespace
