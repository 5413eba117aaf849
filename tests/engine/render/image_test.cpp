#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/log/log.h"
#include "support/engine_test.h"
#include "support/hostile_pictures.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace std::string_view_literals;
using namespace hostile;

constexpr Pixel kWhite{255, 255, 255, 255};

/// Four flat quarters, each on whole blocks of the JPEG encoder, so that lossy coding keeps them flat.
Image quarters() {
    Image picture(64, 32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.row(y)[x] = y < 16 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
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

TEST(ImageDecoding, AFloodOfScansIsCutShortBothByCountAndByTime) {
    // A real progressive picture has about a dozen scans, and a few more are no harm.
    EXPECT_EQ(Image::decode(scanFlood(20)).size(), (Size{512, 512}));
    const std::string flood = scanFlood(5000);
    // Each limit alone is enough: the count with all the time in the world, the time with no count.
    const DecodeLimits kLimits[] = {{}, {.mostTime = 1h}, {.mostScans = 1 << 30, .mostTime = 20ms}};
    for (const DecodeLimits& limits : kLimits) {
        const auto start = Clock::now();
        EXPECT_TRUE(Image::decode(flood, limits).empty()) << limits.mostScans;
        EXPECT_LT(Clock::now() - start, 2s) << limits.mostScans;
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

TEST(ImageDecoding, CutOrForeignBytesAreRefused) {
    const std::string png = pngOf(quarters());
    for (const std::string& picture : {png, jpegOf(quarters()), jpegOf(quarters(), {.progressive = true})}) {
        // Cut inside the header; for a PNG, inside its first chunk.
        const size_t inHeader = picture == png ? kPngHeaderEnd - 10 : frameOf(picture) + 6;
        for (const size_t length : {size_t{2}, size_t{11}, inHeader}) {
            EXPECT_EQ(Image::statedSize(picture.substr(0, length)), std::nullopt) << length;
            EXPECT_TRUE(Image::decode(picture.substr(0, length)).empty()) << length;
        }
        // Into the pixels, a little before their end.
        const std::string cut =
            picture.substr(0, picture == png ? png.size() - 20 : scanEnds(picture).back() - 8);
        EXPECT_EQ(Image::statedSize(cut), (Size{64, 32}));
        EXPECT_TRUE(Image::decode(cut).empty());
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
