/*
 * Plays fingers and values against widgets in a small scene, then checks recorded events, pixels
 * or the widget's own state. A touch is a press, its moves and a lift, in that order, and
 * callbacks append to the shared events list, which shows both what fired and how often.
 */
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "support/engine_test.h"

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, AMenuItemActsOnlyWhenShownAndLiftedOn) {
    Node& holder = scene().add();
    auto& menu = holder.add<Menu>();
    addPicture("item.png", Image(40, 40, kRed));
    for (const char* name : {"below", "above"}) {
        menu.add<MenuItem>("item.png", [=, this](MenuItem&) { events.push_back(name); })
            .setPosition({50, 50});
    }
    const auto touch = [&](Vec2 liftAt) {
        press({50, 50});
        moveFinger(liftAt);
        release();
    };
    // Both items lie under the press, and the one added last answers. The second touch lifts
    // outside the 40 by 40 picture, the third comes while the parent is hidden.
    touch({60, 60});
    touch({150, 150});
    holder.setVisible(false);
    touch({50, 50});
    EXPECT_THAT(events, ElementsAre("above"));
}

TEST_F(WidgetsTest, NestedLayoutsCutTheirChildren) {
    Node* parent = &scene();
    for (const Vec2 corner : {Vec2{20, 20}, Vec2{30, -10}}) {
        auto& layout = parent->add<Layout>();
        layout.setClipping(true);
        layout.setSize({60, 60});
        layout.setPosition(corner);
        parent = &layout;
    }
    addSquare(*parent, kRed, {-100, -100}, 400);
    addSquare(scene(), kGreen, {150, 150});
    const Image picture = engine().screenshot();
    // The outer box spans 20 to 80 both ways, the inner one 50 to 110 across and 10 to 70 up; they
    // share 50 to 80 by 20 to 70.
    EXPECT_EQ(std::ranges::count(picture.pixels(), kRed), 30 * 50);
    EXPECT_EQ(picture.at(50, 20), kRed);
    EXPECT_EQ(picture.at(160, 160), kGreen);
}

TEST_F(WidgetsTest, ALoadingBarClampsAndCropsItsPicture) {
    Image picture(100, 10, kRed);
    picture.at(20, 5) = kGreen;
    auto& bar = scene().add<LoadingBar>(addPicture("bar.png", picture));
    bar.setAnchor({});
    bar.setPercent(130);
    EXPECT_EQ(bar.percent(), 100);
    bar.setPercent(-5);
    EXPECT_EQ(bar.percent(), 0);
    bar.setPercent(40);
    // Squeezed to 40 percent, the green pixel would stand at column 8; cropped, it stays at 20.
    EXPECT_EQ(shownAt(20, 5), kGreen);
    EXPECT_EQ(shownAt(45, 5), kClear);
}

TEST_F(WidgetsTest, ASliderFollowsTheFinger) {
    auto& slider = scene().add<Slider>();
    slider.setPicture(addPicture("track.png", Image(100, 4, kRed)));
    slider.setParts({}, addPicture("knob.png", Image(30, 30, kBlue)));
    slider.setPosition({100, 100});
    slider.setOnChange([this](int percent) { events.push_back(std::to_string(percent)); });
    press({75, 110});
    EXPECT_EQ(shownAt(75, 110), kBlue);
    moveFinger({180, 20});
    moveFinger({190, 20});
    // The track runs from 50 to 150, so 75 is 25 percent. Both moves end past it at 100, and the
    // second changes nothing and reports nothing.
    EXPECT_THAT(events, ElementsAre("25", "100"));
}

TEST_F(WidgetsTest, AScrollViewFollowsGlidesAndStopsAtItsEnd) {
    auto& view = scene().add<ScrollView>(Size{200, 200});
    view.listenToTouches();
    view.setContentSize({200, 500});
    view.setOffset(view.minOffset());
    press({100, 20});
    moveFinger({120, 60});
    moveFinger({140, 100});
    // The lowest offset is 200 - 500 = -300, and the finger has gone up by 80; its sideways
    // movement doesn't count.
    EXPECT_THAT(view.offset(), isAt(0, -220));
    release();
    wait(3);
    EXPECT_THAT(view.offset(), isAt(0, 0));
}
