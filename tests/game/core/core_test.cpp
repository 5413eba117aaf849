/*
 * Checks helpers that screens share, from parsing and language choice to sounds, node search,
 * copying and effects. The fixture's tests work on a blank screen, let time pass with wait() and
 * read back positions, pixels, recorded sounds or the effect layer's children. The language and
 * placement tests depend on the device and start a player of their own for it.
 */
#include "engine/storage/key_value_store.h"
#include "engine/text/label.h"
#include "game/core/data_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "support/blank_screen.h"

namespace {

using CoreTest = BlankScreenTest;

TEST(Texts, SplitAndConvert) {
    EXPECT_THAT(DataManager::getStringVector("a,b,,c", ","), ElementsAre("a", "b", "", "c"));
    // An empty piece is kept at the start and in the middle, but not after the last separator.
    EXPECT_THAT(DataManager::getStringVector(",a,", ","), ElementsAre("", "a"));
    EXPECT_THAT(DataManager::getStringVector("", ","), IsEmpty());
    // Leading spaces, a sign and trailing letters are accepted; a text that doesn't begin with a
    // number, or whose number is too large for an int, gives 0.
    const std::pair<const char*, int> numbers[] = {{"007", 7}, {" -12px", -12}, {"+5", 5},
                                                   {"", 0},    {"x1", 0},       {"99999999999999", 0}};
    for (const auto& [text, number] : numbers) EXPECT_EQ(GameHelper::StringToInt(text), number) << text;
}

TEST(Language, TheDevicesAnswerIsAskedOnceAndAnUnknownOneGivesEnglish) {
    for (const auto& [answer, stored] : {std::pair{5, 5}, {0, 2}, {14, 2}, {-1, 2}}) {
        Player player({.language = static_cast<LANGUAGE_TYPE>(answer)});
        // The second start must find the stored answer instead of asking again.
        player.restart();
        EXPECT_EQ(player.engine().store().getInt("language"), stored);
        EXPECT_EQ(static_cast<int>(LanguageManager::getInstance().getCurrentLanguage()), stored);
        EXPECT_EQ(player.java.count("getLanguage"), 1);
    }
}

TEST(ReaderManager, ScalesAndPlacesARootOnATablet) {
    const Player player({.device = {1360, 1210}});
    // The root is 680 by 1210, so the width ratio is 2 and the height ratio 1. Cover takes 2,
    // giving 1360 by 2420, and centring puts its lower edge at (1210 - 2420) / 2 = -605. Fit takes
    // 1, which leaves 340 on either side when centred.
    const std::tuple<ALIGNTYPE, SCALETYPE, Rect> cases[] = {
        {ALIGNTYPE::Centre, SCALETYPE::Cover, {{0, -605}, {1360, 2420}}},
        {ALIGNTYPE::Bottom, SCALETYPE::Fit, {{340, 0}, {680, 1210}}},
        {ALIGNTYPE::Right, SCALETYPE::FitHeight, {{680, 0}, {680, 1210}}},
        {ALIGNTYPE::Top, SCALETYPE::FitWidth, {{0, -1210}, {1360, 2420}}},
        {ALIGNTYPE::BottomLeft, SCALETYPE::Stretch, {{0, 0}, {1360, 1210}}},
        {ALIGNTYPE::None, SCALETYPE::None, {{0, 0}, {680, 1210}}},
    };
    for (const auto& [align, scale, box] : cases) {
        EXPECT_EQ(ReaderManager::getNodeFromStudio("q_csb/list.csb", align, scale)->boundingBox(), box)
            << static_cast<int>(align);
    }
}

TEST_F(CoreTest, TimedSoundsShareOneQuietTimeAndLoopsStopOneByOne) {
    SoundManager& sounds = SoundManager::getInstance();
    EXPECT_NE(sounds.playTimeEffect("shua.mp3", 0.3f), 0);
    wait(0.1);
    EXPECT_EQ(sounds.playTimeEffect("unuse.mp3", 0.3f), 0);
    wait(0.2);
    // This comes 0.3 seconds after the first sound; had the refused one restarted the quiet time,
    // it would be refused too.
    EXPECT_NE(sounds.playTimeEffect("unuse.mp3", 0.3f), 0);

    sounds.playLoopEffect("shua.mp3");
    sounds.playLoopEffect("shua.mp3");
    sounds.stopLoopEffect("shua.mp3");
    EXPECT_EQ(sound.loops.size(), 1);
    sounds.stopSound();
    // With a loop running again, the empty list below shows that playBgSoundAD() ends loops
    // itself.
    sounds.playLoopEffect("shua.mp3");
    sounds.playBgSoundAD();
    EXPECT_THAT(sound.loops, IsEmpty());
    EXPECT_EQ(sound.musicVolume, 0);
}

TEST_F(CoreTest, TheSearchTriesOwnChildrenFirstThenEachSubtreeWhole) {
    Node& deep = addBox(addBox(addBox(*screen, "a"), "c"), "n");
    Node& tagged = addBox(addBox(*screen, "b"), "n", {}, 4);
    // The n under b is nearer, but the whole subtree of a is searched before b.
    EXPECT_EQ(GameHelper::getChildFromNodeByName(screen, "n"), &deep);
    EXPECT_EQ(GameHelper::getChildFromNodeByNameAndTag(screen, "n", 4), &tagged);
    Node& direct = addBox(*screen, "n");
    EXPECT_EQ(GameHelper::getChildFromNodeByName(screen, "n"), &direct);
    EXPECT_EQ(GameHelper::getChildFromNodeByName(&direct, "n"), nullptr);
}

TEST_F(CoreTest, ACopyAndANewAnchorLeaveThePictureAsItWas) {
    auto& original = screen->add<Sprite>("duigou.png");
    original.setPosition({300, 400});
    original.setScale(2);
    original.add<Label>("copy me").setRotation(20);
    const Image before = engine().screenshot();
    Node& copy = screen->addChild(GameHelper::copyNode(&original, true));
    original.removeFromParent();
    // A new anchor alone would shift the picture, so the position has to make up for it, with the
    // scale counted in.
    GameHelper::reset_anchorpoint(copy, {0, 1});
    EXPECT_EQ(engine().screenshot(), before);
}

TEST_F(CoreTest, EachNodeHasOneHintGlowAndThereIsOneGuideGlow) {
    const Node& first = addBox(*screen, "target", {100, 100}, 1);
    const Node& second = addBox(*screen, "target", {200, 200}, 2);
    for (const Node* node : {&first, &first, &second}) {
        ParManager::addEffTiShi(*node);
        ParManager::addGuideTiShi(*node);
    }
    // One hint glow for each of the two nodes, however often it is asked for, plus the guide glow,
    // which has moved on to the last node.
    EXPECT_EQ(EffectLayer::getInstance().children().size(), 3);
    ParManager::removeEffTiShi(first);
    for (const Node* glow : EffectLayer::getInstance().children())
        EXPECT_EQ(glow->position(), second.position());
}

TEST_F(CoreTest, EffectsEndWhereTheyShould) {
    Node& tool = addBox(*screen, "tool", {340, 100});
    EffectManager::addToolEffect(tool);
    // The tool starts 680 to the right of its place and slides back: 340 + 680 = 1020.
    EXPECT_THAT(tool.position(), isAt(1020, 100));
    wait(1);
    EffectManager::shakeNode(tool);
    // Both effects run at once, and together they must still leave the tool's place and scale as
    // they were.
    EffectManager::addPinTu(tool);
    wait(2);
    EXPECT_THAT(tool.position(), isAt(340, 100));
    EXPECT_THAT(tool.scale(), isAt(1, 1));

    EffectManager::addZhuanChang();
    wait(0.5);
    EXPECT_EQ(engine().screenshot().at(2, 2), (Pixel{0, 0, 0, 255}));
    wait(1.5);
    EXPECT_THAT(EffectLayer::getInstance().children(), IsEmpty());
}

}  // namespace
