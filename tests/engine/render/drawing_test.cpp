/*
 * Builds small scenes of coloured squares and sprites, then judges the drawing by reading back
 * single pixels. Pictures are written as files during the test, so that loading, caching and
 * drawing run one after another as in a real scene. Probe points are chosen just inside or just
 * outside an edge, which makes a shift of a pixel or a wrong drawing order show up as another
 * colour. Where a picture cannot be loaded, the number of logged warnings is checked as well.
 */
#include "engine/files/resources.h"
#include "engine/render/grid_node.h"
#include "engine/render/motion_streak.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"
#include "support/recorded_warnings.h"

using DrawingTest = EngineTest;

TEST_F(DrawingTest, ChildrenDrawByZThenInTheOrderTheyWereAdded) {
    Node& parent = addSquare(scene(), kRed, {50, 50});
    addSquare(parent, kGreen, {10, 0}).setZ(-1);
    Node& raised = addSquare(parent, kBlue, {0, 10});
    raised.setZ(1);
    addSquare(parent, kGreen, {0, 15});
    EXPECT_EQ(shownAt(65, 55), kRed);
    EXPECT_EQ(shownAt(75, 55), kGreen);
    EXPECT_EQ(shownAt(55, 75), kBlue);
    // With equal z the order of adding decides: the blue square was added before the last green
    // one, so it sinks beneath it. Its place in the list of children becomes index 1, after the
    // square with z -1.
    raised.setZ(0);
    EXPECT_EQ(shownAt(55, 75), kGreen);
    EXPECT_EQ(parent.children()[1], &raised);
}

TEST_F(DrawingTest, OpacityAndColourMultiplyDownTheTree) {
    addSquare(scene(), {0, 0, 0, 255});
    Node& group = scene().add();
    group.setOpacity(128);
    group.setColor({255, 128, 0});
    Node& square = addSquare(group, {255, 255, 255, 255});
    square.setOpacity(128);
    // Two opacities of 128 out of 255 leave about a quarter: red 255 gives 64, green 128 gives 32.
    // The black square beneath keeps the pixel's alpha at 255.
    EXPECT_THAT(shownAt(10, 10), LooksLike(Pixel{64, 32, 0, 255}));
    // The getter gives the node's own value, not the product with its group's.
    EXPECT_EQ(square.opacity(), 128);
}

TEST_F(DrawingTest, APictureWithEmptyMarginsIsDrawnUprightInPlaceAndGivesItsSize) {
    Image picture(100, 60);
    picture.at(70, 45) = kRed;
    auto& sprite = addSquare(scene(), kGreen);
    sprite.setPicture(addPicture("dot.png", picture));
    EXPECT_EQ(sprite.size(), (Size{100, 60}));
    EXPECT_EQ(shownAt(70, 45), kRed);
    EXPECT_EQ(shownAt(70, 44), kClear);
    sprite.setFlipped(true);
    // Mirrored within a width of 100, column 70 becomes 99 - 70 = 29, counted over the whole
    // picture with its empty margins.
    EXPECT_EQ(shownAt(29, 45), kRed);
}

TEST_F(DrawingTest, APictureAtAQuarterOfItsSizeIsSmooth) {
    // Every fourth column is red, just where plain filtering would never look.
    Image stripes(128, 128, kBlue);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; x += 4) stripes.at(x, y) = kRed;
    }
    auto& sprite = addSquare(scene(), kGreen);
    sprite.setPicture(addPicture("stripes.png", stripes));
    sprite.setScale(0.25f);
    // Each screen pixel covers four columns, one red and three blue: 255 / 4 is about 64, and the
    // rest is 191.
    EXPECT_THAT(shownAt(16, 16), LooksLike(Pixel{64, 0, 191, 255}));
}

TEST_F(DrawingTest, ARenderTextureHasNoDarkFringeAndIsCentredOnItsPosition) {
    const Pixel veil{255, 200, 100, 100};
    Node& holder = scene().add();
    holder.setPosition({10, 20});
    Node& source = addSquare(holder, veil);
    auto& picture = scene().add<RenderTexture>(Size{60, 60});
    picture.capture({&source});
    // Takes the source off the scene, so that the pixels checked further down come from the
    // captured picture alone.
    holder.removeFromParent();

    EXPECT_THAT(picture.toImage().at(15, 25), LooksLike(veil));
    EXPECT_EQ(picture.toImage().at(15, 45), kClear);
    // However busy the machine, the write ends well within this.
    constexpr auto kPatience = std::chrono::minutes(1);
    ASSERT_EQ(picture.printSaveToFile(resources / "saved.png", kPatience), std::error_code());
    EXPECT_EQ(Image::load("saved.png"), picture.toImage());
    // A photo writes over nothing, and never through a link.
    EXPECT_EQ(picture.printSaveToFile(resources / "saved.png", kPatience), std::errc::file_exists);
    std::filesystem::create_symlink("/dev/full", resources / "linked.png");
    EXPECT_EQ(picture.printSaveToFile(resources / "linked.png", kPatience), std::errc::file_exists);
    EXPECT_NE(picture.printSaveToFile(resources / "no-such-folder" / "saved.png", kPatience),
              std::error_code());

    // Half a pixel off, its edge is fainter but no darker.
    picture.setPosition({100.5f, 100});
    // Centred on 100.5, the 60 wide picture starts at 70.5 and the veil, 10 further in, at 80.5.
    // Pixel 80 is half covered, so its alpha falls from 100 to 50 while its colour stays.
    EXPECT_THAT(shownAt(80, 100), LooksLike(Pixel{255, 200, 100, 50}));
}

TEST_F(DrawingTest, APaintedPictureBelongsToItsSpriteAlone) {
    addPicture("canvas.png", Image(20, 20, kRed));
    auto& painted = scene().add<Sprite>("canvas.png");
    painted.setPosition({10, 10});
    Image canvas = Image::load("canvas.png");
    painted.setImage(canvas);
    canvas.at(5, 17) = kGreen;
    // The region counts rows from the top and at() counts from the bottom: y 17 of 20 is row 2,
    // within the region's rows 1 to 3.
    painted.texture()->update(canvas, {4, 1, 3, 3});
    scene().add<Sprite>("canvas.png").setPosition({110, 10});
    EXPECT_EQ(shownAt(5, 17), kGreen);
    EXPECT_EQ(shownAt(105, 17), kRed);
}

TEST_F(DrawingTest, PurgeKeepsOnlyWhatIsShown) {
    const auto& kept = scene().add<Sprite>(addPicture("kept.png", Image(2, 2, kRed)));
    scene().add<Sprite>(addPicture("gone.png", Image(2, 2, kRed))).removeFromParent();
    // A removed node lives until its frame ends, and until then it would still hold its texture.
    step();
    engine().purgeCaches();
    EXPECT_EQ(engine().textures().count(), 1);
    EXPECT_EQ(engine().textures().get("kept.png"), kept.texture());
}

TEST_F(DrawingTest, AMissingOrBrokenPictureIsLoggedOnceAndDrawsNothing) {
    const RecordedWarnings warnings;
    addPicture("whole.png", Image(50, 50, kRed));
    resources.write("cut.png", resources.read("whole.png").substr(0, 50));
    resources.write("junk.png", "not a picture");
    addPicture("huge.png", Image(Image::kMostSide + 1, 1, kRed));
    for (const char* name : {"absent.png", "absent.png", "cut.png", "junk.png", "huge.png"})
        scene().add<Sprite>(name);
    EXPECT_EQ(shownAt(0, 0), kClear);
    // Five sprites but four warnings, as the absent picture is asked for twice.
    EXPECT_EQ(warnings.lines.size(), 4);
}

TEST_F(DrawingTest, PicturesThatComeOnTogetherAreEachDrawnInTheirPlace) {
    const RecordedWarnings warnings;
    constexpr Pixel kColours[] = {kRed, kGreen, kBlue, kRed, kGreen, kBlue};
    const auto xOf = [](size_t index) { return static_cast<int>(10 + 25 * index); };
    for (size_t index = 0; index < std::size(kColours); ++index) {
        const std::string name = "strip" + std::to_string(index) + ".png";
        scene().add<Sprite>(addPicture(name, Image(10, 4000, kColours[index]))).setX(xOf(index));
    }
    resources.write("cut.png", resources.read("strip0.png").substr(0, 60));
    scene().add<Sprite>("cut.png").setX(180);
    for (int frame = 0; frame < 2; ++frame) {
        engine().draw();
        for (size_t index = 0; index < std::size(kColours); ++index)
            EXPECT_EQ(shownAt(xOf(index), 10), kColours[index]) << index;
        EXPECT_EQ(shownAt(180, 10), kClear);
    }
    EXPECT_EQ(warnings.lines.size(), 1);
}

TEST_F(DrawingTest, TilesGoFromTheTopRight) {
    auto& grid = scene().add<GridNode>();
    addSquare(grid, kRed, {}, 200);
    grid.run(GridNode::fadeOutTiles(1, 8, 8));
    wait(0.5);
    // The 200 wide grid has 8 tiles a side, each 25 wide: 187 lies in the last tile and 12 in the
    // first, so halfway through the top right is gone and the bottom left is still whole.
    EXPECT_EQ(shownAt(187, 187), kClear);
    EXPECT_EQ(shownAt(12, 12), kRed);
    wait(0.5);
    EXPECT_EQ(shownAt(12, 12), kClear);
}

TEST_F(DrawingTest, AStreakTrailsItsNodeAndFades) {
    auto& streak = scene().add<MotionStreak>(1.0f, 1.0f, 10.0f, addPicture("streak.png", Image(4, 4, kRed)));
    streak.setPosition({0, 100});
    streak.run(moveBy(0.5f, {200, 0}));
    wait(0.5);
    // At 400 units a second the node passes x 50 after 0.125 seconds and x 180 after 0.45, so the
    // trail at 50 is older and fainter.
    EXPECT_GT(shownAt(180, 100).a, shownAt(50, 100).a);
    EXPECT_GT(shownAt(50, 100).a, 0);
    EXPECT_EQ(shownAt(100, 110), kClear);
    wait(1.1);
    EXPECT_EQ(shownAt(180, 100), kClear);
}
