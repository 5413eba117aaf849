/*
 * Checks the painting, filling, biting and line-drawing managers by the pixels they leave.
 * Pictures are written to numbered files in a scratch folder and shown as sprites in the window's
 * corner, so that touch points, picture pixels and screenshot pixels share the same coordinates.
 * DrawManager's strokes are also compared with PlainPainter, a slow model of the same rules. The
 * managers are singletons that keep a canvas per file name, which is why the tests make fresh
 * files instead of sharing them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "game/core/game_helper.h"
#include "game/paint/color_manager.h"
#include "game/paint/draw_line_manager.h"
#include "game/paint/draw_manager.h"
#include "game/paint/eat_manager.h"
#include "support/test_engine.h"

namespace game {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kPaper{255, 255, 255, 255};
constexpr Pixel kInk{0, 0, 0, 255};

// A fixed seed gives the same pixels at every run. Alpha is random too, so that blending of all
// four channels is put to the test.
Image noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
    Image image(width, height);
    for (Pixel& pixel : image.pixels()) pixel = {byte(), byte(), byte(), byte()};
    return image;
}

/// The painting rules with no thought for speed: every point of every shape is visited.
struct PlainPainter {
    Image canvas;
    Image target;
    DRAWTYPE type;
    int radius;

    // Results are cut down to whole numbers at every step. From 200 to 100, Clear gives (1200 +
    // 400) / 10 = 160, and Cover with radius 10 at distance 5 gives 150. Cover reaches the target
    // fully at the centre and fades to nothing at the radius.
    int mix(int from, int to, int distance) const {
        if (type == DRAWTYPE::Copy) return to;
        if (type == DRAWTYPE::Clear) return (6 * from + 4 * to) / 10;
        const float share = float(radius - distance) / float(radius);
        return int((1 - share) * float(from) + share * float(to));
    }

    // Bounds and centre are cut towards zero separately, as int() does, so the shape can differ by
    // a pixel on either side of 0. Points outside the canvas or the target are skipped, which lets
    // the two differ in size.
    void shape(Vec2 at, int across, int up, bool round) {
        for (int x = int(at.x - float(across)); x <= int(at.x + float(across)); ++x) {
            for (int y = int(at.y - float(up)); y <= int(at.y + float(up)); ++y) {
                const double distance = std::hypot(x - int(at.x), y - int(at.y));
                if (!canvas.contains(x, y) || !target.contains(x, y) || (round && distance >= radius))
                    continue;
                for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a}) {
                    canvas.at(x, y).*channel =
                        mix(canvas.at(x, y).*channel, target.at(x, y).*channel, int(distance));
                }
            }
        }
    }

    void step(Vec2 from, Vec2 to, bool joined) {
        // The round dab at the end comes before the bars along the way. Cover and Clear mix with
        // what is already there, so another order would give other pixels.
        shape(to, radius, radius, true);
        if (!joined) return;
        const Vec2 move = to - from;
        // Copy can paint a point twice without changing the result, so its bars may be 11 pixels
        // thick and overlap. With the mixing types each repeat would move the pixel further.
        const int half = type == DRAWTYPE::Copy ? 5 : 0;
        // Stepping along the longer axis leaves no gaps. A move of {10, 5} goes sideways, and its
        // step 4 puts an upright bar at from + {4, 2}.
        const bool sideways = std::abs(int(move.x)) > std::abs(int(move.y));
        const float length = sideways ? move.x : move.y;
        for (int i = 0; i <= std::abs(int(length)); ++i) {
            const float along = float(length > 0 ? i : -i);
            if (sideways) {
                shape(from + Vec2{along, along * move.y / move.x}, half, radius, false);
            } else {
                // Step 0 takes the start as it is, because move.y may be 0 here when the whole
                // move is shorter than a pixel, and the division would give no number.
                shape(i == 0 ? from : from + Vec2{along * move.x / move.y, along}, radius, half, false);
            }
        }
    }
};

class Paint : public testing::Test, public TestEngine {
protected:
    // Each call gets a new name, so two equal pictures still have separate canvases in the
    // managers.
    std::string fileOf(const Image& image) {
        const auto path = folder_ / (std::to_string(++files_) + ".png");
        EXPECT_FALSE(image.savePngAsNewFile(path));
        return path;
    }
    /// A sprite in the window's corner, whose own space is the world's.
    Sprite& show(const std::string& file) {
        auto& sprite = scene().add<Sprite>(file);
        sprite.setAnchor({});
        return sprite;
    }
    Pixel onScreen(int x, int y) { return engine().screenshot().at(x, y); }

    DrawManager& painter = DrawManager::getInstance();

private:
    ScratchFolder folder_;
    int files_ = 0;
};

TEST_F(Paint, StrokesGiveTheSamePixelsAsThePlainRules) {
    std::mt19937 random(1);
    // The range goes well beyond the canvas of 100 by 80, so many strokes are cut at its edges or
    // miss it.
    std::uniform_real_distribution<float> anywhere(-90, 190);
    std::uniform_real_distribution<float> nearby(-1.5f, 1.5f);
    for (const DRAWTYPE type : {DRAWTYPE::Copy, DRAWTYPE::Cover, DRAWTYPE::Clear}) {
        for (const auto& [radius, targetWidth, targetHeight] :
             {std::tuple{40, 100, 80}, {7, 60, 120}, {1, 130, 50}}) {
            PlainPainter plain{noise(100, 80, 1), noise(targetWidth, targetHeight, 2), type, radius};
            const std::string canvas = fileOf(plain.canvas);
            const std::string target = fileOf(plain.target);
            Sprite& sprite = show(canvas);
            for (int move = 0; move < 60; ++move) {
                const Vec2 from{anywhere(random), anywhere(random)};
                // Every fourth move stays within 1.5 units of its start, to cover moves shorter
                // than a pixel. Every seventh is a lone dab that is not joined to its start.
                const Vec2 to = move % 4 == 0 ? from + Vec2{nearby(random), nearby(random)}
                                              : Vec2{anywhere(random), anywhere(random)};
                painter.onDrawBegan(from);
                painter.drawImage(&sprite, to, canvas, target, type, radius, move % 7 != 0);
                plain.step(from, to, move % 7 != 0);
                // Stops at the first difference, since it would carry over into all later moves on
                // the same canvas.
                ASSERT_TRUE(painter.getInitImageIcon(canvas) == plain.canvas)
                    << "type " << int(type) << ", radius " << radius << ", move " << move;
            }
        }
    }
}

TEST_F(Paint, TheSpriteCatchesUpAtEveryThirdStepThatPaintsAndAtTheEnd) {
    const std::string canvas = fileOf(Image(300, 200, kRed));
    const std::string target = fileOf(Image(300, 200, kBlue));
    Sprite& sprite = show(canvas);
    const auto dab = [&](float x, float y) {
        painter.drawImage(&sprite, {x, y}, canvas, target, DRAWTYPE::Copy, 10, false);
    };
    dab(20, 20);
    dab(50, 20);
    // Two dabs are on the canvas but not yet on the sprite. The third brings them over.
    EXPECT_EQ(onScreen(20, 20), kRed);
    dab(80, 20);
    EXPECT_EQ(onScreen(20, 20), kBlue);

    const auto ownTexture = sprite.texture();
    dab(20, 180);
    // Dabs that miss the canvas do not count as steps, so the one at (20, 180) stays unseen.
    dab(-500, 0);
    dab(-500, 0);
    EXPECT_EQ(onScreen(20, 180), kRed);
    dab(295, 50);
    dab(150, 100);
    EXPECT_EQ(onScreen(20, 180), kBlue);
    EXPECT_EQ(onScreen(299, 50), kBlue);
    // The latest dab is still only on the canvas, until onDrawEnd() brings over what is left.
    EXPECT_EQ(onScreen(150, 100), kRed);
    painter.onDrawEnd();
    EXPECT_EQ(onScreen(150, 100), kBlue);
    EXPECT_EQ(sprite.texture(), ownTexture);

    // The file's own texture was never touched, and the canvas outlives the sprite's texture.
    sprite.setPicture(canvas);
    EXPECT_EQ(onScreen(20, 20), kRed);
    dab(250, 150);
    painter.onDrawEnd();
    EXPECT_EQ(onScreen(20, 20), kBlue);

    // Clearing drops the kept canvas but leaves the screen alone. Only the next stroke shows it,
    // as it starts again from the red file.
    painter.clearDrawImage(canvas);
    EXPECT_EQ(onScreen(20, 20), kBlue);
    dab(150, 100);
    painter.onDrawEnd();
    EXPECT_EQ(onScreen(20, 20), kRed);
    EXPECT_EQ(onScreen(150, 100), kBlue);
}

TEST_F(Paint, AbsurdBrushesAndPointsAreHarmless) {
    const Image blank(50, 40, kRed);
    const std::string canvas = fileOf(blank);
    const std::string target = fileOf(Image(50, 40, kBlue));
    Sprite& sprite = show(canvas);
    const auto stroke = [&](Vec2 from, Vec2 to, int radius, const std::string& colour) {
        painter.onDrawBegan(from);
        painter.drawImage(&sprite, to, canvas, colour, DRAWTYPE::Cover, radius, true);
    };
    constexpr float kEndless = std::numeric_limits<float>::infinity();
    stroke({5, 5}, {30, 20}, 0, target);
    stroke({5, 5}, {30, 20}, -8, target);
    stroke({5, 5}, {30, 20}, 8, "missing.png");
    stroke({-1e30f, 500}, {1e30f, 500}, 8, target);
    stroke({kEndless, std::nanf("")}, {-kEndless, -kEndless}, 8, target);
    painter.drawImage(nullptr, {5, 5}, canvas, target, DRAWTYPE::Copy, 8, true);
    // One comparison covers all the calls above: a radius of 0 or less, a missing target, a line
    // below the picture, endless points and no sprite must all leave the canvas as it was.
    EXPECT_TRUE(painter.getInitImageIcon(canvas) == blank);

    stroke({-1e6f, 20}, {1e6f, 20}, 8, target);
    // The line is two million units long, yet the part that crosses the picture must be painted.
    // Its points lie at distance 0, so Cover gives the full target colour.
    EXPECT_EQ(painter.getInitImageIcon(canvas).at(0, 20), kBlue);
    EXPECT_EQ(painter.getInitImageIcon(canvas).at(49, 20), kBlue);
    stroke({5, 5}, {6, 5}, std::numeric_limits<int>::max(), target);
    EXPECT_GE(painter.getInitImageIcon(canvas).at(49, 39).b, 254);

    // The sprite leaves the scene before the stroke is ended, so onDrawEnd() has to cope without
    // it.
    sprite.removeFromParent();
    step();
    painter.onDrawEnd();
}

TEST_F(Paint, ProgressCountsOnlyWhatEitherPictureShows) {
    Image half(10, 10);
    // The target shows 40 pixels and the canvas only the last 10 of them, which makes 25 percent.
    // The 60 pixels that are clear in both do not count; if they did, the result would be 70.
    std::ranges::fill(half.pixels().first(40), kBlue);
    const std::string target = fileOf(half);
    std::ranges::fill(half.pixels().first(30), Pixel{});
    const std::string canvas = fileOf(half);
    EXPECT_FLOAT_EQ(GameHelper::getDrawColorPercent(canvas, target), 25);
    painter.drawImageAll(canvas, target);
    EXPECT_FLOAT_EQ(GameHelper::getDrawColorPercent(canvas, target), 100);
    const std::string blank = fileOf(Image(4, 4));
    // With nothing to count, the answer is 0 and not the result of dividing by zero.
    EXPECT_EQ(GameHelper::getDrawColorPercent(blank, blank), 0);
}

TEST_F(Paint, AFillStopsAtOutlinesAndCanBeDoneAgain) {
    Image drawing(60, 40, kPaper);
    // A line one pixel wide splits the paper into two halves that a fill must not join.
    for (int y = 0; y < drawing.height(); ++y) drawing.at(30, y) = kInk;
    const std::string file = fileOf(drawing);
    ColorManager& colours = ColorManager::getInstance();
    colours.addColorImage(&show(file), file);
    const auto isRed = [&](int x, int y) { return onScreen(x, y).r > 250 && onScreen(x, y).g == 0; };

    colours.drawColor({30, 10}, {255, 0, 0});
    EXPECT_EQ(onScreen(30, 10), kInk);
    // Filling white paper with white must not keep the red fill after it from working.
    colours.drawColor({5, 5}, kWhite);
    colours.drawColor({5, 5}, {255, 0, 0});
    EXPECT_TRUE(isRed(5, 5) && isRed(29, 39));
    EXPECT_EQ(onScreen(31, 10), kPaper);
    // Started on the outline, where drawColor() changed nothing, this still fills the right half
    // up to its corner and leaves the outline itself as it was.
    colours.drawCircleColor({30, 20}, {255, 0, 0});
    EXPECT_TRUE(isRed(59, 0));
    EXPECT_EQ(onScreen(30, 20), kInk);
}

TEST_F(Paint, BitesAddUpUntilTheyAreCleared) {
    const std::string cake = fileOf(Image(60, 60, kRed));
    // The blue picture is shown first and so lies beneath the cake, where it appears through the
    // bites.
    show(fileOf(Image(60, 60, kBlue)));
    Sprite& sprite = show(cake);
    EatManager& eater = EatManager::getInstance();
    eater.onClick({{0, 0}}, 10, sprite);
    eater.onClick({{40, 40}}, 10, sprite);
    EXPECT_EQ(onScreen(9, 0), kBlue);
    EXPECT_EQ(onScreen(10, 0), kRed);
    EXPECT_EQ(onScreen(40, 40), kBlue);
    eater.clearDrawImage(cake);
    eater.onClick({{40, 40}}, 10, sprite);
    // The bite at the corner is gone, since after clearing the next bite starts from the whole
    // picture.
    EXPECT_EQ(onScreen(9, 0), kRed);
}

TEST_F(Paint, LinesFollowTheFingerInTheirParent) {
    Node& page = scene().add();
    page.setPosition({100, 100});
    DrawLineManager& lines = DrawLineManager::getInstance();
    lines.addDraw(page);
    lines.onDrawBegin({150, 150});
    lines.onDrawMove({250, 150}, 10, {1, 0, 0, 1});
    lines.onDrawMove({250, 250}, 4, {0, 0, 1, 1});
    // Touches are in window coordinates though the page stands at {100, 100}. The red line is 10
    // wide and covers y 145 to 155; the blue one is 4 wide, so x 254 lies outside it.
    EXPECT_EQ(onScreen(200, 153), kRed);
    EXPECT_EQ(onScreen(250, 200), kBlue);
    EXPECT_NE(onScreen(254, 200), kBlue);
    lines.removeDraw();
    lines.onDrawMove({200, 150}, 10, {1, 0, 0, 1});
    EXPECT_NE(onScreen(200, 150), kRed);
}

}  // namespace
}  // namespace game
