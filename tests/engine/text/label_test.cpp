/*
 * Judges text nodes by the size they report and by the pixels they leave in a screenshot. A test
 * puts a label around {100, 100} in the fixture's scene, changes it and takes the box of what is
 * drawn; since that box covers the whole scene, a label left standing from an earlier step would
 * widen it. The line-spacing test needs no scene and measures the typesetter directly.
 */
#include "engine/text/label.h"

#include "engine/text/bitmap_label.h"
#include "engine/text/typesetter.h"
#include "support/engine_test.h"

namespace {

struct LabelTest : EngineTest {
    Label& addLabel(std::string text, Size size = {}, float fontSize = 20) {
        auto& label =
            scene().add<Label>(std::move(text), TextStyle{.fontSize = fontSize, .align = Align::Start});
        label.setPosition({100, 100});
        label.setSize(size);
        return label;
    }
    /// The box around everything that is drawn.
    Rect ink() {
        const Image picture = engine().screenshot();
        Vec2 low{200, 200};
        Vec2 high;
        for (int index = 0; index < 200 * 200; ++index) {
            if (picture.at(index % 200, index / 200).a < 64) continue;
            const Vec2 point{static_cast<float>(index % 200), std::floor(static_cast<float>(index) / 200)};
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        // Measured from the first to the last inked pixel, not past it: ink in columns 40 to 99 is
        // 59 wide.
        return {low, {high.x - low.x, high.y - low.y}};
    }
};

TEST_F(LabelTest, EveryScriptHasGlyphsAndWrapsInsideItsBox) {
    for (const char* text :
         {"今晚谁会在舞台上闪耀光芒呢", "من ستتألق الليلة على المسرح", "Кто будет блистать сегодня",
          "오늘 밤 누가 무대에서 빛날까요", "今夜ステージで輝くのは誰", "คืนนี้ใครจะเปล่งประกายบนเวที",
          "Tối nay ai sẽ tỏa sáng nhỉ", "Größenänderungsschneiderei"}) {
        Label& label = addLabel(text, {120, 70}, 30);
        EXPECT_EQ(label.missingGlyphs(), 0) << text;
        const Rect box = ink();
        // A 120 by 70 box around {100, 100} spans 40 to 160 and 65 to 135, and two pixels beyond
        // it are allowed. A box equal to its own intersection lies wholly inside.
        EXPECT_EQ(box.intersection({{38, 63}, {124, 74}}), box) << text;
        EXPECT_GT(box.size.width, 60) << text;
        label.removeFromParent();
    }
    // A private-use character without a glyph shows that the zeros above are a real count.
    EXPECT_GT(addLabel("\U0010fffd").missingGlyphs(), 0);
}

TEST_F(LabelTest, ArabicIsJoinedAndStartsAtTheRight) {
    EXPECT_LT(make<Label>("ببب")->size().width, 2 * make<Label>("ب")->size().width);
    addLabel("ببب", {180, 0});
    EXPECT_GT(ink().left(), 100);
}

TEST_F(LabelTest, MarkupAndBadBytesAreJustText) {
    // Read as markup, the first text would be only as wide as the single letter.
    EXPECT_GT(addLabel("<b>a</b>").size().width, 4 * addLabel("a").size().width);
    EXPECT_GT(addLabel("a\xff\xfe").size().width, 0);
}

TEST_F(LabelTest, IsSharpAtTheSizeItHasOnScreen) {
    Label& small = addLabel("H", {}, 10);
    small.setScale(12);
    const Image picture = engine().screenshot();
    const auto count = [&](int least, int most) {
        return std::ranges::count_if(picture.pixels(),
                                     [&](Pixel pixel) { return pixel.a >= least && pixel.a <= most; });
    };
    // Drawn at 10 and then enlarged twelve times, the letter would have broad half-transparent
    // edges.
    EXPECT_GT(count(250, 255), 2 * count(10, 249));
}

TEST_F(LabelTest, MayBeTallerThanAnyTexture) {
    std::string text;
    for (int line = 0; line < 2000; ++line) text += "i\n";
    Label& label = addLabel(text + "the last line");
    EXPECT_GT(label.size().height, 40000);
    EXPECT_LT(ink().size.width, 20);
    // Until here the screenshot showed lines from the middle of the label, a lone i in each. With
    // the lower edge at {100, 100} the last line comes into view.
    label.setAnchor({0.5f, 0});
    EXPECT_GT(ink().size.width, 80);
}

TEST(Typesetting, SpacesItsLinesAndLeavesRoomOnlyAfterTheTextsOwnBreaks) {
    const auto height = [](const std::string& text, TextStyle style, float width = 0) {
        style.fontSize = 20;
        return TypesetText(text, style, width, "en").size().height;
    };
    const float line = height("a", {});
    // The gap counts in font sizes: 0.5 * 20 = 10.
    EXPECT_NEAR(height("a\na", {.paragraphGap = 0.5f}), 2 * line + 10, 1);
    EXPECT_NEAR(height("a\n", {.paragraphGap = 0.5f}), line, 1);
    // Width 15 breaks this into two lines, and the spacing stretches the step between them: 1.5 +
    // 1 lines.
    EXPECT_NEAR(height("a a", {.lineSpacing = 1.5f}, 15), 2.5f * line, line / 5);
    EXPECT_NEAR(height("a a", {}, 15), 2 * line, 1);

    // A paragraph too long to shape at once is split, and the split leaves no room.
    std::string endless;
    while (endless.size() < 12'000) endless += "word ";
    EXPECT_NEAR(height(endless, {.paragraphGap = 2}), height(endless, {}), 1);
}

TEST_F(LabelTest, ATypedTextKeepsItsSizeAndPlace) {
    const std::string whole = "Here is a line too long for its box";
    Label& label = addLabel(whole, {120, 60}, 30);
    const float fitted = label.fittedFontSize();
    const Rect full = ink();
    label.reserveFor(whole);
    label.setText("Here");
    // The whole text must have been shrunk, or the equality below would hold even if nothing had
    // been reserved.
    EXPECT_LT(fitted, 30);
    EXPECT_EQ(label.fittedFontSize(), fitted);
    EXPECT_NEAR(ink().top(), full.top(), 2);
}

TEST_F(LabelTest, ABitmapLabelLinesUpItsGlyphs) {
    addPicture("one.png", Image(10, 20, kRed));
    addPicture("two.png", Image(30, 20, kBlue));
    resources.write("digits.fnt", "1 one.png\n2 two.png\n");
    auto& label = scene().add<BitmapLabel>("digits.fnt", "21?");
    label.setAnchor({});
    // The picture for 2 is 30 wide and the one for 1 is 10; the ? has no picture and takes no
    // room.
    EXPECT_EQ(label.size(), (Size{40, 20}));
    EXPECT_EQ(shownAt(25, 10), kBlue);
    EXPECT_EQ(shownAt(35, 10), kRed);
}

}  // namespace
