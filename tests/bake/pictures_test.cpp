/*
 * Checks what picture recipes draw, pixel by pixel. Recipes are baked or drawn from one small SVG,
 * Pixels decodes the resulting PNG, and chosen points are compared as whole colour values. The
 * baked cases share their drawing, box and palettes, so each differs from the next in its recipe
 * alone.
 */
#include <png.h>

#include "bake/studio.h"
#include "pictures/repeats.h"

namespace {

using testing::ElementsAre;

// Whole values are compared, so a clear pixel must have zero colour as well as zero alpha.
constexpr unsigned kClear = 0, kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;

/// A decoded PNG, with pixels as 0xrrggbbaa.
class Pixels {
public:
    explicit Pixels(const std::string& file) {
        png_image image{.version = PNG_IMAGE_VERSION};
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
            throw std::runtime_error("no PNG");
        // The format names the order of bytes in memory: alpha first, red last. Read as a
        // little-endian integer, that is 0xrrggbbaa.
        image.format = PNG_FORMAT_ABGR;
        size = {image.width, image.height};
        pixels_.resize(image.width * image.height);
        png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr);
    }

    // Rows follow one another from the top, so in a picture 20 wide the pixel (5, 2) is entry 45.
    unsigned at(int x, int y) const { return pixels_.at(y * size.first + x); }

    std::pair<int, int> size;

private:
    std::vector<unsigned> pixels_;
};

struct Probe {
    int x;
    int y;
    unsigned colour;
};

// The id ff0000 looks like a colour, so a palette must change the gradient's stop but not the link
// to it. The stop is also in capitals, unlike the palette's entry. The group around nested is
// hidden, yet its transform, fill and clip must apply when nested is named, while its red sibling
// stays out.
constexpr const char* kShapes = R"svg(
    <defs>
      <linearGradient id="ff0000"><stop stop-color="#FF0000"/></linearGradient>
      <linearGradient id="shade" href="#ff0000"/>
      <clipPath id="left-half"><rect width="5" height="10"/></clipPath>
      <rect id="stored" x="-30" y="-30" width="10" height="10" fill="#00ff00"/>
    </defs>
    <rect id="page" width="100%" height="100%" fill="#00ff00"/>
    <g id="flag">
      <rect id="left" width="10" height="10" fill="url(#shade)"/>
      <rect id="right" x="10" width="10" height="10" fill="#0000ff"/>
      <rect width="20" height="10" display="none"/>
    </g>
    <use id="copy" href="#flag"/>
    <g display="none" transform="translate(40 40)" fill="#0000ff" clip-path="url(#left-half)">
      <rect id="nested" width="10" height="10" style="display: none"/>
      <rect width="10" height="10" fill="#ff0000"/>
    </g>)svg";

TEST(Pictures, RecipesGiveTheseSizesAndPixels) {
    // Without a box or size, a picture is cut to its ink plus 2 pixels on each side: the flag's 20
    // by 10 gives 24 by 14, and nested, clipped to 5 by 10, gives 9 by 14. With a size, the shape
    // is scaled to fit and centred: 50 less an inset of 5 on both sides leaves 40, so the flag
    // doubles to 40 by 20 and covers x 5 to 44 and y 15 to 34. An opacity of 0.2 is 51 of 255, or
    // 0x33.
    const struct {
        const char* recipe;
        std::pair<int, int> size;
        std::vector<Probe> probes;
    } kCases[] = {
        {"scale=2 | a.svg#flag box=flag", {40, 20}, {{0, 0, kRed}, {19, 19, kRed}, {20, 0, kBlue}}},
        {"| a.svg#flag", {24, 14}, {{1, 1, kClear}, {2, 2, kRed}, {21, 11, kBlue}, {22, 12, kClear}}},
        {"| a.svg#nested box=40,40,10,10", {10, 10}, {{4, 5, kBlue}, {5, 5, kClear}}},
        {"| a.svg#nested", {9, 14}, {{2, 2, kBlue}}},
        {"| a.svg#stored", {14, 14}, {{7, 7, kGreen}}},
        {"| a.svg box=90,90,20,20", {20, 20}, {{9, 9, kGreen}, {10, 10, kClear}}},
        {"| a.svg#left,page box=flag", {20, 10}, {{5, 5, kGreen}}},
        {"| a.svg#flag box=flag palette=flag.swapped", {20, 10}, {{5, 5, kBlue}, {15, 5, kRed}}},
        {"| a.svg#copy box=flag hide=left", {20, 10}, {{5, 5, kClear}, {15, 5, kBlue}}},
        {"| a.svg#page box=flag mask=a.svg#flag erase=a.svg#left",
         {20, 10},
         {{5, 5, kClear}, {15, 5, kGreen}}},
        {"| a.svg#flag box=flag flip", {20, 10}, {{5, 5, kBlue}, {15, 5, kRed}}},
        {"| a.svg#flag rotate=90", {14, 24}, {{7, 3, kRed}, {7, 20, kBlue}}},
        {"| a.svg#flag box=flag fill=#ffffff opacity=0.2", {20, 10}, {{5, 5, 0xffffff33}}},
        {"| a.svg#page box=flag | a.svg#left offset=5,5",
         {20, 10},
         {{4, 7, kGreen}, {7, 4, kGreen}, {7, 7, kRed}}},
        {"size=50x50 | a.svg#page,flag box=flag inset=5",
         {50, 50},
         {{4, 25, kClear}, {5, 15, kRed}, {44, 34, kBlue}, {44, 35, kClear}, {45, 25, kClear}}},
        {"size=44x44 | a.svg#flag",
         {44, 44},
         {{0, 22, kClear}, {3, 22, kRed}, {40, 22, kBlue}, {43, 22, kClear}}},
        {"size=4x3", {4, 3}, {{1, 1, kClear}}},
        {"scale=2 | box=flag", {40, 20}, {{1, 1, kClear}}},
    };
    Studio studio;
    studio.draw("a.svg", kShapes);
    // The swapped palette turns red to blue and blue to red, which works only if a replaced colour
    // is not replaced again. Its second colour stands on an indented line that continues the
    // entry.
    studio.write("art/z.pictures",
                 "box flag 0 0 20 10  # a comment\n"
                 "palette flag.drawn #ff0000 #0000FF\n"
                 "palette flag.swapped #0000ff\n    #ff0000\n");
    for (const auto& [recipe, size, probes] : kCases) {
        SCOPED_TRACE(recipe);
        studio.write("art/deeper/a.pictures", std::string("out.png ") + recipe);
        studio.bake();
        const Pixels pixels(studio.read("out.png"));
        ASSERT_EQ(pixels.size, size);
        for (const auto& [x, y, colour] : probes) EXPECT_EQ(pixels.at(x, y), colour) << x << ", " << y;
    }
}

TEST(Pictures, RepeatsMultiplyAndFillInVariables) {
    // $style must be read as the longer name, not as $s and "tyle"; the braces in ${s}tyle force
    // the shorter one. The first repeat is the outer loop, and an empty choice counts as a value.
    EXPECT_THAT(bake::expandRepeats("{s:1..2}{style:,b} #$style_$s,${s}tyle"),
                ElementsAre("1 #_1,1tyle", "1b #b_1,1tyle", "2 #_2,2tyle", "2b #b_2,2tyle"));
}

TEST(Pictures, DrawPaintsOneRecipeBareAndSeveralAsASheet) {
    Studio studio;
    studio.draw("a.svg", kShapes);
    const auto draw = [&](const char* recipe) {
        return Pixels(
            bake::drawRecipes(studio.folder / "assets", {recipe}, {.cell = {{50, 50}}, .columns = 2}).png());
    };
    EXPECT_EQ(draw("| a.svg#left").size, std::pair(14, 14));
    // The repeat turns one recipe into two, hence a sheet. The probes use fractions of its width
    // to hit the left and right columns without fixing its exact size.
    const Pixels sheet = draw("| a.svg#{left,right}");
    EXPECT_EQ(sheet.at(sheet.size.first / 4, 30), kRed);
    EXPECT_EQ(sheet.at(sheet.size.first * 3 / 4, 30), kBlue);
    EXPECT_THROW(draw("| a.svg#absent"), std::runtime_error);
}

}  // namespace
