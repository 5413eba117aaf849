/*
 * Plays the map screen through a Player and checks the outcome on screen, in the managers and in
 * the key-value store. Each test builds its own Player, and the helpers map() and house() look up
 * what is on screen at that moment, so they work only once startAt() has brought up the map. Some
 * tests use taps and swipes, others call MapView or MapManager directly.
 */
#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "engine/text/label.h"
#include "game/app/layers.h"
#include "game/core/data_manager.h"
#include "game/meta/map_manager.h"
#include "game/meta/map_view.h"
#include "support/player.h"

namespace {

// The cast to a reference throws std::bad_cast when the main layer shows something other than the
// map.
MapView& map() { return dynamic_cast<MapView&>(*MainLayer::getInstance().getUINode()); }

Node& house(Player& player, int place) { return player.node(std::to_string(place) + "/step"); }

TEST(Map, EachPlaceZoomsInAndOpensItsLevel) {
    constexpr Device kDevices[] = {kPhone, kTablet, kTallPhone};
    for (int place = 1; place <= MapView::kPlaces; ++place) {
        // Places 1 and 2 get the phone, 3 and 4 the tablet, 5 and 6 the tall phone. A seventh
        // place would index past the array.
        Player player({.device = kDevices[(place - 1) / 2]});
        player.startAt(CURRENTSCENE::Map);
        const std::string number = std::to_string(place);
        player.shot("map" + number);
        player.tap(house(player, place));
        player.wait(0.8);
        const Rect meadow = player.node("bg").worldBox();
        EXPECT_TRUE(meadow.contains({0, 0}) && meadow.contains(windowSize().at({1, 1})));
        player.shot("zoomed" + number);
        // The second tap goes to the next house, and from the last one round to house 1, yet the
        // level of the house tapped first must open.
        player.tap(house(player, place % MapView::kPlaces + 1));

        player.waitFor(isOnScreen(static_cast<CURRENTSCENE>(5 + place)), 5);
        EXPECT_EQ(MapManager::getInstance().getCurrentMap(), place);
        EXPECT_EQ(DataManager::getInstance().getLastRoomKELUGAME(), place);
    }
}

TEST(Map, ATapMustBeginNearTheMiddleOfAHouseAndEndOnIt) {
    Player player;
    player.startAt(CURRENTSCENE::Map);
    const Vec2 middle = house(player, 4).worldPosition();
    // This tap starts 66 units from the middle, too far out, and the swipe starts well but ends
    // off the house, so neither counts. The tap at 64 does.
    player.tap(middle + Vec2{66, 0});
    player.swipe(middle, middle - Vec2{200, 0});
    EXPECT_EQ(DataManager::getInstance().getFirstMapKELUGAME(), 1);
    player.tap(middle + Vec2{64, 0});
    EXPECT_EQ(DataManager::getInstance().getFirstMapKELUGAME(), 0);
}

TEST(Map, OnePlaceGreetsAtEveryVisitAndTheCloudsComeRound) {
    Player player({.device = kTablet});
    std::vector<int> greeters;
    for (int visit = 0; visit < 3; ++visit) {
        player.startAt(CURRENTSCENE::Map);
        for (Node* bubble : player.node("xf_root").children()) {
            if (!canBeSeen(bubble)) continue;
            greeters.push_back(bubble->tag());
            EXPECT_EQ(bubble->part<Label>("text").text(),
                      LanguageManager::getInstance().getInfo(bubble->tag() == 6 ? "0_2" : "0_1"));
        }
    }
    // Three equal entries mean one visible bubble per visit and the same one each time. A second
    // bubble in a visit would make the list longer.
    EXPECT_EQ(greeters, std::vector(3, greeters.at(0)));

    const Node& cloud = *player.node("yun").children().front();
    // Waits until the cloud has all but left on the right. Three steps later its right edge must
    // be near 0, just outside the left side.
    player.waitFor([&] { return cloud.worldBox().left() > windowSize().width - 2; });
    player.step(3);
    EXPECT_NEAR(cloud.worldBox().right(), 0, 3);
}

TEST(Map, TheFigureWalksToItsDestinationAndStopsWhereTheRoadEnds) {
    Player player;
    player.startAt(CURRENTSCENE::Map);
    // Must come before enterMap(), which puts the figure at the last room.
    DataManager::getInstance().setLastRoomKELUGAME(5);
    const auto placeX = [&](int place) { return player.node("shu").childByTag(place)->position().x; };
    const Node& figure = player.node("shu/ren");
    map().enterMap();
    EXPECT_EQ(figure.position().x, placeX(5));
    player.shot("figure");

    map().setDestination(2);
    map().moveNode(0);
    player.wait(1);
    EXPECT_NEAR(figure.position().x, placeX(3), 15);
    player.wait(2);
    EXPECT_NEAR(figure.position().x, placeX(2), 0.1);

    map().setDestination(0);
    map().moveNode(2);
    player.wait(2);
    EXPECT_NEAR(figure.position().x, placeX(1), 0.1);
}

TEST(Map, OpeningAPlaceIsStoredThoughEveryRunStartsWithAllOpen) {
    Player player;
    MapManager& places = MapManager::getInstance();
    places.openMap(3);
    EXPECT_EQ(places.getNewOpenMap(), 0);

    // The list counts from 0, so these are places 3 and 5.
    places.places()[2].open = places.places()[4].open = false;
    places.openMap(3);
    EXPECT_EQ(places.getNewOpenMap(), 3);
    EXPECT_TRUE(player.engine().store().getBool("map3_open"));
    EXPECT_FALSE(player.engine().store().getBool("map5_open"));

    player.restart();
    EXPECT_TRUE(MapManager::getInstance().getMap(5).open);
    EXPECT_FALSE(MapManager::getInstance().getMap(11).open);
}

}  // namespace
