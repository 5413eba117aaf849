/*
 * Checks that daily stamps, trophies, album cards and the language are shown properly and survive
 * a restart. The managers are singletons that keep the state in memory and write it to the
 * player's data folder; player.restart makes them read it back, so a check after it is a check of
 * what was stored. Some tests call the managers directly to set up a state, and others tap and
 * drag as a player would. The last two let two writers share one folder, where neither may wipe
 * out what the other wrote.
 */
#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/core/game_helper.h"
#include "game/core/local_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/collection_manager.h"
#include "game/meta/collection_views.h"
#include "game/meta/daily_manager.h"
#include "game/meta/daily_view.h"
#include "game/meta/trophy_manager.h"
#include "support/forked_copy.h"
#include "support/player.h"
#include "support/settings_files.h"

namespace {

constexpr Device kDevices[] = {kPhone, kTablet, kTallPhone};

bool isPopupOpen() { return !UiLayer::getInstance().children().empty(); }

// Throws if the node does not exist. In seen, a tag missing from the answer thus means a hidden
// node, never an absent one.
Node& tagged(std::string_view name, int tag) {
    Node* found = GameHelper::getChildFromNodeByNameAndTag(&Engine::current().scene(), name, tag);
    if (!found) throw std::runtime_error("there is no " + std::string(name) + " " + std::to_string(tag));
    return *found;
}

/// The tags of the nodes of this name that can be seen.
std::vector<int> seen(std::string_view name, int lastTag) {
    std::vector<int> tags;
    for (int tag = 1; tag <= lastTag; ++tag) {
        if (canBeSeen(&tagged(name, tag))) tags.push_back(tag);
    }
    return tags;
}

/// Makes the last stamp one of another day, and asks for today's.
int stampOnNewDay() {
    DailyManager& daily = DailyManager::getInstance();
    // The result always differs from the stored day and stays within 1 to 28: 12 becomes 13, 28
    // becomes 1 and 31 becomes 4. If it could stay the same, today's stamp would be refused.
    daily.setDailyTime(daily.getDailyTime() % 28 + 1);
    return daily.openDailyView();
}

auto stampCount() { return std::ranges::count(DailyManager::getInstance().days(), true, &DAILY_TYPE::open); }

TEST(DailyStamps, ComeOnceADayOutlastARestartAndStartOverAfterSeven) {
    Player player;
    // The answer is 1 when a stamp is given and 0 when today's has been given already.
    EXPECT_EQ(DailyManager::getInstance().openDailyView(), 1);
    EXPECT_EQ(DailyManager::getInstance().openDailyView(), 0);
    for (int day = 2; day <= 7; ++day) EXPECT_EQ(stampOnNewDay(), 1);
    EXPECT_TRUE(player.engine().store().getBool("daily7_open"));

    player.restart();
    // The restart falls on the same day, so the stored day must still hold back another stamp.
    EXPECT_EQ(DailyManager::getInstance().openDailyView(), 0);
    EXPECT_EQ(stampCount(), 7);
    // The row is full, so this stamp clears all seven and becomes the first of a new row. The next
    // restart shows that the clearing was stored as well.
    EXPECT_EQ(stampOnNewDay(), 1);

    player.restart();
    EXPECT_EQ(stampCount(), 1);
    EXPECT_TRUE(DailyManager::getInstance().days().front().open);
}

TEST(DailyStamps, TheCardPressesOnTheLatestStampAndBlocksWhatIsBehindIt) {
    for (const Device& device : kDevices) {
        Player player({.device = device});
        player.startAt(CURRENTSCENE::Trophies);
        UiLayer::getInstance().add<DailyView>();
        player.wait(1);
        // Without a stamp there is nothing to press on, so neither a flag nor the mark for today
        // may appear.
        EXPECT_TRUE(seen("flag", 7).empty());
        EXPECT_FALSE(canBeSeen(findNode("today")));
        player.tap("daily/close");
        ASSERT_FALSE(isPopupOpen());

        for (const int day : {1, 2, 3}) DailyManager::getInstance().openDaily(day);
        UiLayer::getInstance().add<DailyView>();
        player.wait(0.4);
        // The older stamps are there from the start, while the third is pressed on later: it is
        // missing after 0.4 seconds and there after 0.9.
        EXPECT_EQ(seen("flag", 7), (std::vector{1, 2}));
        player.wait(0.5);
        EXPECT_EQ(seen("flag", 7), (std::vector{1, 2, 3}));
        EXPECT_EQ(player.node("today").parent()->tag(), 3);
        player.shot("card");
        // The button lies behind the card. The tap must neither change the scene nor close the
        // card.
        player.tap("hud_next");
        EXPECT_EQ(ScreenManager::getInstance().currentScene(), CURRENTSCENE::Trophies);
        EXPECT_TRUE(isPopupOpen());
    }
}

TEST(Trophies, ANewOneTakesOverTheNextSwitchOutOfALevel) {
    for (const Device& device : kDevices) {
        Player player({.device = device});
        TrophyManager& trophies = TrophyManager::getInstance();
        trophies.openTrophy(1);
        player.waitFor(isOnScreen(CURRENTSCENE::Home));
        player.startAt(CURRENTSCENE::Heroine);
        // A trophy won before the level was entered waits; it is shown only when the player leaves
        // the level.
        EXPECT_FALSE(isPopupOpen());

        player.tap("hud_next");
        player.waitFor(isShown("guang"));
        EXPECT_EQ(seen("jiangbei", 9), std::vector{1});
        player.wait(0.7);
        player.shot("won");
        // A further tap while the trophy is being shown must not hurry the switch or start a
        // second one.
        player.tap("hud_next");
        EXPECT_EQ(ScreenManager::getInstance().currentScene(), CURRENTSCENE::Heroine);

        player.waitFor(isOnScreen(CURRENTSCENE::Trophies), 4);
        EXPECT_FALSE(isPopupOpen());
        EXPECT_EQ(seen("jiangbei", 9), std::vector{1});
        // The places of the eight trophies not won yet are marked by nodes of another name, so the
        // two lists together make up all nine.
        EXPECT_EQ(seen("jiangbeihui", 9), (std::vector{2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_TRUE(canBeSeen(findNode("move_head")));
        player.wait(0.3);
        player.shot("room");

        // Winning the same trophy again is no news, so this time the button leads straight on to
        // the map.
        trophies.openTrophy(1);
        player.tap("hud_next");
        player.waitFor(isOnScreen(CURRENTSCENE::Map), 5);
    }
}

TEST(Trophies, CupsStayWhereTheyWereDraggedAfterARestart) {
    Player player({.device = kTallPhone});
    for (const int id : {1, 5}) TrophyManager::getInstance().openTrophy(id);
    player.startAt(CURRENTSCENE::Trophies);

    const Node& notWon = tagged("jiangbei", 2);
    const Vec2 shelfPlace = notWon.position();
    player.drag(notWon).by({0, -200}).release();
    // A cup that is not won cannot be moved, even though its node exists.
    EXPECT_EQ(notWon.position(), shelfPlace);

    const Node& cup = tagged("jiangbei", 1);
    // The drop point is given in the space of the cup's parent, the one its position is stored in.
    // The fractions are cut off: 100.7 comes back as 100, where rounding would give 101.
    player.drag(cup).to(cup.parentToWorld({100.7f, 200.2f})).release();
    EXPECT_FALSE(findNode("move_head"));
    // Far beyond the left edge. After the restart more than 50 units of the cup must still reach
    // into the window, so that it can be picked up again.
    player.drag(tagged("jiangbei", 5)).to({-900, 1200}).release();

    player.restart();
    player.startAt(CURRENTSCENE::Trophies);
    EXPECT_EQ(seen("jiangbei", 9), (std::vector{1, 5}));
    EXPECT_EQ(tagged("jiangbei", 1).position(), (Vec2{100, 200}));
    EXPECT_EQ(player.engine().store().getInt("trophy1_y"), 200);
    EXPECT_GT(tagged("jiangbei", 5).worldBox().right(), 50) << "a cup cannot be lost beyond the edge";
    // The hint vanished with the first cup that was moved, and it must not come back with the new
    // start.
    EXPECT_FALSE(findNode("move_head"));
}

TEST(Album, OwnedCardsSparkleAndZoomAndTheOthersStayFaceDown) {
    for (const Device& device : {kPhone, kTablet, kTallPhone, Device{340, 605}}) {
        Player player({.device = device});
        // The list starts at 0 and the ids at 1, hence id - 1. Setting the flag changes only the
        // memory; the write that follows is what lets the cards survive the restart.
        for (const int id : {3, 9}) CollectionManager::getInstance().cards()[id - 1].open = true;
        LocalManager::getInstance().writeLocal_Collect();
        EXPECT_TRUE(player.engine().store().getBool("collection9_open"));
        player.restart();
        player.startAt(CURRENTSCENE::Map);
        UiLayer::getInstance().addSUINode(make<CollectionView>(), ADD_UI_TYPE::Pop);
        player.wait(1);
        for (int id = 1; id <= 12; ++id) {
            const bool owned = id == 3 || id == 9;
            const auto& card = dynamic_cast<Sprite&>(tagged("card", id));
            EXPECT_TRUE(card.picture().ends_with("card_" + std::to_string(owned ? id : 0) + ".png")) << id;
            // The single child of an owned card is its sparkle. A card that is not owned shows
            // picture 0 and has no child.
            EXPECT_EQ(card.children().size(), owned ? 1u : 0u) << id;
        }
        player.shot("album");
        player.tap(tagged("card", 4));
        EXPECT_FALSE(findNode("selectView"));

        player.tap(tagged("card", 9));
        player.wait(0.6);
        EXPECT_EQ(player.node("selectView").scale(), (Vec2{2, 2}));
        // The dimming layer must reach the upper right corner of the window on each of the
        // devices.
        EXPECT_TRUE(player.node("huiceng").worldBox().contains(windowSize().at({1, 1})));
        player.shot("enlarged");
        // Any tap puts the card back, and one more on the way changes nothing.
        player.tap("close");
        player.wait(0.3);
        // Card 3 is owned and would be enlarged at any other time. While card 9 is on its way
        // back, the tap must be swallowed.
        player.tap(tagged("card", 3));
        player.wait(0.3);
        // All twelve cards can still be seen, so the tap on "close" only put the card back and did
        // not shut the album.
        EXPECT_EQ(seen("card", 12).size(), 12u);
        EXPECT_FALSE(findNode("selectView") || findNode("huiceng"));

        player.tap("close");
        player.wait(0.6);
        EXPECT_FALSE(isPopupOpen());
    }
}

TEST(Album, AWonCardFliesIntoTheHud) {
    for (const Device& device : kDevices) {
        Player player({.device = device});
        player.startAt(CURRENTSCENE::Map);
        UiLayer::getInstance().add<CollectCardView>().addCollectCard(6);
        player.wait(2);
        player.shot("won");
        player.wait(2.5);
        EXPECT_EQ(player.sound.loops.size(), 1u);
        player.shot("flying");
        player.wait(0.45);
        const Vec2 target = ButtonLayer::getInstance().cardTarget().worldPosition();
        // The card is 4.95 seconds into its show and almost there: within a twentieth of the
        // window's height, which is 60.5 for a height of 1210.
        EXPECT_LT((player.node("core").worldPosition() - target).length(), windowSize().height / 20);
        player.wait(0.1);
        // A tenth of a second later the popup must have removed itself and stopped the sound that
        // it played in a loop.
        EXPECT_FALSE(isPopupOpen());
        EXPECT_TRUE(player.sound.loops.empty());
    }
}

/// What a player of one copy of the game does: "trophy 2" wins trophy 2, "stamp 3" gives the stamp of day 3,
/// and "cup 2 40 50" drags cup 2 to (40, 50).
void keep(std::string_view order) {
    int id = 0;
    int x = 0;
    int y = 0;
    // sscanf needs a terminated text, which a string_view does not promise. Each format gives up
    // at the first letter that differs, so "stamp 3" matches the second one only.
    const std::string said(order);
    if (std::sscanf(said.c_str(), "trophy %d", &id) == 1) TrophyManager::getInstance().openTrophy(id);
    if (std::sscanf(said.c_str(), "stamp %d", &id) == 1) DailyManager::getInstance().openDaily(id);
    if (std::sscanf(said.c_str(), "cup %d %d %d", &id, &x, &y) == 3)
        TrophyManager::getInstance().changeTrophyPosition(id, x, y);
}

TEST(Keepsakes, TwoCopiesOfTheGameOnOneFolderKeepWhatEachOfThemWon) {
    // Declared before both copies, so that it is destroyed after them and the folder outlasts its
    // users.
    const ScratchFolder data;
    // The other copy plays beside this one, in a process of its own.
    ForkedCopy other([&data]() -> ForkedCopy::Perform {
        // Built inside the callback and shared with the returned function, which keeps the player
        // alive for as long as orders can come.
        auto player = std::make_shared<Player>(PlayerOptions{.dataFolder = data.path()});
        return [player](std::string_view order) { keep(order); };
    });
    Player player({.dataFolder = data.path()});
    for (const auto& [theirs, ours] : {std::pair{"trophy 2", "trophy 3"},
                                       {"stamp 2", "stamp 3"},
                                       {"cup 2 40 50", "cup 3 60 70"},
                                       {"trophy 4", "cup 4 10 20"}}) {
        other.order(theirs);
        // This copy's memory knows nothing of what the other has just won. If it wrote its whole
        // state, trophy 2 would be lost as soon as trophy 3 is won here.
        keep(ours);
    }
    other.end();

    player.restart();
    for (const int id : {2, 3, 4}) EXPECT_TRUE(TrophyManager::getInstance().getTrophy(id).open) << id;
    EXPECT_EQ(TrophyManager::getInstance().getTrophy(2).x, 40);
    EXPECT_EQ(TrophyManager::getInstance().getTrophy(3).y, 70);
    // Trophy 4 was won by the other copy and moved by this one. Both halves of its record must be
    // kept: open from there, x = 10 from here.
    EXPECT_EQ(TrophyManager::getInstance().getTrophy(4).x, 10);
    for (const int day : {2, 3}) EXPECT_TRUE(DailyManager::getInstance().days()[day - 1].open) << day;
}

TEST(Settings, TheLanguageReadAtTheStartIsNoChoiceThatCouldUndoAnotherCopys) {
    const ScratchFolder data;
    data.write("settings.json", R"({"yinsi_agree": true, "language": 2})");
    // Another program holds the folder while this copy starts; meanwhile another copy's player chooses
    // French.
    FolderLock held(data.path());
    // The file still says 2 when this copy starts, and is changed to 9 before the folder is let
    // go. The 2 was only read, never chosen, so it must not be written back.
    Player player({.dataFolder = data.path()});
    data.write("settings.json", R"({"yinsi_agree": true, "language": 9})");
    held.letGo();

    // This copy's own choice is written, and only that.
    SoundManager::getInstance().stopSound();
    const engine::KeyValueStore written(data.path());
    EXPECT_EQ(written.getInt("language"), 9);
    // The fallback is true, so false can only come from the file: the choice made here did reach
    // it.
    EXPECT_FALSE(written.getBool("sound_flag", true));
}

}  // namespace
