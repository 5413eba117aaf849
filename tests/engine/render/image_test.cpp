#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/log/log.h"
#include "support/engine_test.h"
#include "support/hostile_pictures.h"
#include "support/thread_clock.h"

namespace {

// What the decoder does with a hostile picture is bounded in the work it takes, not in how long the machine
// lets that work take.
using Clock = ThreadClock;
using namespace std::chrono_literals;
using namespace std::string_view_literals;
using namespace hostile;

constexpr Pixel kWhite{255, 255, 255, 255};

/// Four flat quarters, each on whole blocks of the JPEG encoder, so that lossy coding keeps them flat.
Image quarters(int width = 64, int height = 32) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.row(y)[x] =
                y < height / 2 ? (x < width / 2 ? kRed : kGreen) : (x < width / 2 ? kBlue : kWhite);
        }
    }
    return picture;
}

MATCHER_P(IsAbout, pixel, "") {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    return near(arg.r, pixel.r) && near(arg.g, pixel.g) && near(arg.b, pixel.b) && arg.a == pixel.a;
}

/// The middle of each quarter, from the top left.
std::vector<Pixel> middlesOf(const Image& picture) {
    if (picture.width() != 64 || picture.height() != 32) return {};
    return {picture.row(8)[16], picture.row(8)[48], picture.row(24)[16], picture.row(24)[48]};
}

TEST(ImageDecoding, JpegsOfEveryKindComeOutAsRgba) {
    const struct {
        const char* kind;
        Encoding encoding;
        std::vector<Pixel> middles;
    } kCases[] = {
        {"baseline", {}, {kRed, kGreen, kBlue, kWhite}},
        {"progressive", {.progressive = true}, {kRed, kGreen, kBlue, kWhite}},
        {"grey", {.colours = Colours::Grey}, {kWhite, Pixel{0, 0, 0, 255}, Pixel{0, 0, 0, 255}, kWhite}},
        {"cmyk", {.colours = Colours::Cmyk}, {kRed, kGreen, kBlue, kWhite}},
    };
    for (const auto& [kind, encoding, middles] : kCases) {
        const std::string jpeg = jpegOf(quarters(), encoding);
        EXPECT_EQ(Image::statedSize(jpeg), (Size{64, 32})) << kind;
        EXPECT_THAT(middlesOf(Image::decode(jpeg)), ElementsAre(IsAbout(middles[0]), IsAbout(middles[1]),
                                                                IsAbout(middles[2]), IsAbout(middles[3])))
            << kind;
    }
}

TEST(ImageDecoding, TheSizeIsTheFrameThatTheDecoderReadsNotADecoy) {
    const std::string jpeg = jpegOf(quarters());
    const std::string decoyed = withDecoyFrame(jpeg);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Image::statedSize(decoyed), (Size{64, 32}));
    const Image decoded = Image::decode(decoyed);
    EXPECT_EQ(decoded.size(), (Size{64, 32}));
    EXPECT_TRUE(decoded == Image::decode(jpeg));
    // libjpeg complains of the stray bytes, but not on the terminal.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const std::pair<int, int> kHugeSizes[] = {{8000, 8000}, {Image::kMostSide + 1, 16}, {16, 65535}};
    for (const auto& [width, height] : kHugeSizes) {
        const std::string huge = withDecoyFrame(withFrameSize(jpeg, width, height));
        EXPECT_EQ(Image::statedSize(huge), std::nullopt) << width << " x " << height;
        EXPECT_TRUE(Image::decode(huge).empty()) << width << " x " << height;
    }
}

TEST(ImageDecoding, AFloodOfScansIsCutShortByItsCount) {
    // A real progressive picture has about a dozen scans, and a few more are no harm.
    const std::string few = scanFlood(20);
    const int scans = static_cast<int>(scanEnds(few).size());
    EXPECT_EQ(Image::decode(few).size(), (Size{512, 512}));
    EXPECT_EQ(Image::decode(few, {.mostScans = scans}).size(), (Size{512, 512}));
    EXPECT_TRUE(Image::decode(few, {.mostScans = scans - 1}).empty());
    const auto start = Clock::now();
    EXPECT_TRUE(Image::decode(scanFlood(5000)).empty());
    EXPECT_LT(Clock::now() - start, 2s);
}

TEST(ImageDecoding, AFloodOfSegmentsIsReadAndAFloodOfChunksIsRefused) {
    const std::string jpeg = jpegOf(quarters());
    const std::string png = pngOf(quarters());
    // A PNG has three chunks of its own: the header, the pixels and the end.
    constexpr int kMostChunksAdded = (1 << 14) - 3;
    const struct {
        const char* kind;
        std::string flooded;
        bool shown;
    } kCases[] = {
        // libjpeg reads past a segment at the cost of its few bytes, as it reads past any other byte.
        {"300 comments", withSegments(jpeg, '\xfe', 300), true},
        {"500,000 comments", withSegments(jpeg, '\xfe', 500'000), true},
        {"500,000 pieces of a colour profile", withSegments(jpeg, '\xe2', 500'000), true},
        // libpng spends a little on each chunk, however empty.
        {"as many chunks as a PNG may have", withChunks(png, chunk("prVt", ""), kMostChunksAdded), true},
        {"one chunk more", withChunks(png, chunk("prVt", ""), kMostChunksAdded + 1), false},
        {"100,000 empty pixel chunks", withChunks(png, chunk("IDAT", ""), 100'000), false},
    };
    for (const auto& [kind, flooded, shown] : kCases) {
        const Image decoded = Image::decode(flooded);
        EXPECT_EQ(decoded.empty(), !shown) << kind;
        if (shown) {
            EXPECT_THAT(middlesOf(decoded),
                        ElementsAre(IsAbout(kRed), IsAbout(kGreen), IsAbout(kBlue), IsAbout(kWhite)))
                << kind;
        }
    }
}

TEST(ImageDecoding, APictureOverTheLimitsIsNeitherSizedNorDecoded) {
    const std::string png = pngOf(quarters());
    const std::pair<std::uint32_t, std::uint32_t> kHugeSizes[] = {{Image::kMostSide + 1, 1},
                                                                  {1, Image::kMostSide + 1},
                                                                  {65536, 65536},
                                                                  {999999, 999999},
                                                                  {0x7fffffff, 1}};
    for (const auto& [width, height] : kHugeSizes) {
        const std::string huge = withHeaderSize(png, width, height);
        EXPECT_EQ(Image::statedSize(huge), std::nullopt) << width << " x " << height;
        EXPECT_TRUE(Image::decode(huge).empty()) << width << " x " << height;
    }
    for (const std::string& picture : {png, jpegOf(quarters())}) {
        EXPECT_TRUE(Image::decode(picture, {.mostSide = 63}).empty());
        EXPECT_EQ(Image::decode(picture, {.mostSide = 64}).size(), (Size{64, 32}));
    }
    // Real pictures just too large, which no caller can let through.
    for (const std::string& picture :
         {pngOf(Image(Image::kMostSide + 1, 1)), jpegOf(Image(8, Image::kMostSide + 1))}) {
        EXPECT_EQ(Image::statedSize(picture), std::nullopt);
        EXPECT_TRUE(Image::decode(picture, {.mostSide = 2 * Image::kMostSide}).empty());
    }
}

TEST(ImageDecoding, APngFullOfCompressedTextIsReadWithoutInflatingIt) {
    // All told, the text would inflate to some 800 MB.
    const std::string png = withTextBombs(pngOf(quarters()), 100);
    const auto start = Clock::now();
    EXPECT_EQ(Image::statedSize(png), (Size{64, 32}));
    EXPECT_THAT(middlesOf(Image::decode(png)), ElementsAre(kRed, kGreen, kBlue, kWhite));
    EXPECT_LT(Clock::now() - start, 2s);
}

TEST(ImageDecoding, APngWhoseCompressedPixelsGoOnPastItsLastRowIsReadNoFurther) {
    const Image picture = quarters(1024, 1024);
    // Some 3 GB of zeros after the rows.
    const std::string bomb = pngBomb(picture, 3 << 20);
    const auto start = Clock::now();
    EXPECT_EQ(Image::statedSize(bomb), (Size{1024, 1024}));
    EXPECT_TRUE(Image::decode(bomb, {.mostSide = 1024}) == picture);
    EXPECT_LT(Clock::now() - start, 2s);
}

TEST(ImageDecoding, PngsOfEveryLayoutComeOutAsStraightRgba) {
    using namespace std::string_literals;
    const std::string inSrgb = chunk("sRGB", "\0"s);
    const std::string threeColours = chunk("PLTE", "\xff\0\0\0\xff\0\0\0\xff"s);
    const struct {
        const char* kind;
        PngLayout layout;
        std::vector<unsigned> samples;
        std::vector<Pixel> pixels;
    } kCases[] = {
        {"RGBA of 16 bits, rounded to 8",
         {.colourType = 6, .depth = 16, .before = inSrgb},
         {0x12ff, 0x8000, 0xffff, 0x12ff, 0, 0, 0, 0},
         {{0x13, 0x80, 0xff, 0x13}, {0, 0, 0, 0}}},
        // 16-bit samples that state no gamma are taken as linear, and brought to sRGB.
        {"grey of 16 bits", {.colourType = 0, .depth = 16}, {0x8000, 0xffff}, {{186, 186, 186, 255}, kWhite}},
        {"grey that states a gamma of 1",
         {.colourType = 0, .before = chunk("gAMA", "\0\x01\x86\xa0"s)},
         {128, 255},
         {{186, 186, 186, 255}, kWhite}},
        {"grey of 1 bit", {.colourType = 0, .depth = 1}, {1, 0, 1}, {kWhite, {0, 0, 0, 255}, kWhite}},
        {"grey and alpha", {.colourType = 4}, {200, 100}, {{200, 200, 200, 100}}},
        {"palette of 2 bits, some of it transparent",
         {.colourType = 3, .depth = 2, .before = threeColours + chunk("tRNS", "\xff\x80"s)},
         {0, 1, 2, 1},
         {kRed, {0, 255, 0, 128}, kBlue, {0, 255, 0, 128}}},
        {"RGB with a transparent colour",
         {.colourType = 2, .before = chunk("tRNS", "\0\0\0\0\0\xff"s)},
         {0, 0, 255, 0, 255, 0},
         {{0, 0, 255, 0}, kGreen}},
    };
    for (const auto& [kind, layout, samples, pixels] : kCases) {
        const int width = static_cast<int>(pixels.size());
        const Image decoded = Image::decode(pngOf(layout, width, 1, samples));
        EXPECT_EQ(decoded.size(), (Size{static_cast<float>(width), 1})) << kind;
        EXPECT_THAT(decoded.pixels(), testing::ElementsAreArray(pixels)) << kind;
    }
}

TEST(ImageDecoding, AnInterlacedPngComesOutAsThePictureItHolds) {
    // Sizes that leave some of the seven passes empty, and one that libpng is handed in several pieces.
    const std::pair<int, int> kSizes[] = {{1, 1}, {1, 9}, {9, 1}, {3, 2}, {13, 11}, {300, 200}};
    for (const auto& [width, height] : kSizes) {
        Image picture(width, height);
        std::vector<unsigned> samples;
        unsigned noise = 1;
        for (Pixel& pixel : picture.pixels()) {
            noise = noise * 1103515245U + 12345U;
            pixel = {static_cast<std::uint8_t>(noise >> 24U), static_cast<std::uint8_t>(noise >> 16U),
                     static_cast<std::uint8_t>(noise >> 8U), static_cast<std::uint8_t>(noise >> 4U)};
        }
        for (const int depth : {8, 16}) {
            // Each 8-bit value v as the 16-bit v * 257, which comes back as v.
            const unsigned scale = depth == 8 ? 1 : 257;
            samples.clear();
            for (const Pixel pixel : picture.pixels()) {
                samples.insert(samples.end(),
                               {pixel.r * scale, pixel.g * scale, pixel.b * scale, pixel.a * scale});
            }
            const PngLayout layout{
                .depth = depth, .interlaced = true, .before = chunk("sRGB", std::string(1, '\0'))};
            EXPECT_TRUE(Image::decode(pngOf(layout, width, height, samples)) == picture)
                << width << " x " << height << ", " << depth << " bits";
        }
    }
}

TEST(ImageDecoding, CutOrForeignBytesAreRefused) {
    const std::string png = pngOf(quarters());
    for (const std::string& picture : {png, jpegOf(quarters()), jpegOf(quarters(), {.progressive = true})}) {
        // Cut inside the header; for a PNG, inside its first chunk.
        const size_t inHeader = picture == png ? kPngHeaderEnd - 10 : frameOf(picture) + 6;
        for (const size_t length : {size_t{2}, size_t{11}, inHeader}) {
            EXPECT_EQ(Image::statedSize(picture.substr(0, length)), std::nullopt) << length;
            EXPECT_TRUE(Image::decode(picture.substr(0, length)).empty()) << length;
        }
        // Into the pixels: halfway through a PNG's, a little before the end of a JPEG's.
        const size_t pngPixels = png.find("IDAT") + 4;
        const std::string cut = picture.substr(
            0, picture == png ? (pngPixels + png.size() - 16) / 2 : scanEnds(picture).back() - 8);
        EXPECT_EQ(Image::statedSize(cut), (Size{64, 32}));
        EXPECT_TRUE(Image::decode(cut).empty());
        // A JPEG cut inside its first scan and given its end again, which libjpeg would finish in grey.
        if (picture != png) {
            const std::string ended = picture.substr(0, scanEnds(picture).front() - 8) + "\xff\xd9";
            EXPECT_TRUE(Image::decode(ended).empty()) << picture.size();
        }
    }
    for (const std::string_view bytes :
         {""sv, "not a picture"sv, "\xff\xd8"sv, "\xff\xd8\xff\xd9"sv, "\x89PNG\r\n\x1a\n"sv,
          "GIF89a\x01\x00\x01\x00\x00\x00\x00;"sv, "BM\x1e\x00\x00\x00"sv}) {
        EXPECT_EQ(Image::statedSize(bytes), std::nullopt) << log::escaped(bytes);
        EXPECT_TRUE(Image::decode(bytes).empty()) << log::escaped(bytes);
    }
}

using ImageAsTexture = EngineTest;

TEST_F(ImageAsTexture, AJpegWhoseHeaderComesLateIsStillSizedAndDrawn) {
    const std::string jpeg = jpegOf(quarters());
    resources.write("late.jpg", "\xff\xd8" + segment('\xfe', std::string(3000, 'x')) + jpeg.substr(2));
    auto& sprite = scene().add<Sprite>("late.jpg");
    sprite.setAnchor({});
    EXPECT_EQ(sprite.size(), (Size{64, 32}));
    EXPECT_THAT(shownAt(16, 24), IsAbout(kRed));
}

}  // namespace
