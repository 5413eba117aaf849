#include "support/hostile_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

// The JPEG header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <zlib.h>

#include "support/scratch_folder.h"

namespace hostile {

using engine::Image;
using engine::Pixel;

namespace {

size_t numberAt(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) << 8U | static_cast<unsigned char>(bytes[at + 1]);
}

std::string twoBytes(size_t number) { return {static_cast<char>(number >> 8U), static_cast<char>(number)}; }

std::string fourBytes(std::uint32_t number) { return twoBytes(number >> 16U) + twoBytes(number & 0xffffU); }

std::uint32_t crcOf(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffU;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1U ^ ((crc & 1U) != 0 ? 0xedb88320U : 0U);
    }
    return ~crc;
}

}  // namespace

/// CMYK is written as Adobe's programs write it, inverted, with no black.
std::string jpegOf(const Image& picture, const Encoding& encoding) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = picture.width();
    info.image_height = picture.height();
    constexpr J_COLOR_SPACE kSpaces[] = {JCS_RGB, JCS_GRAYSCALE, JCS_CMYK};
    info.in_color_space = kSpaces[static_cast<int>(encoding.colours)];
    info.input_components = encoding.colours == Colours::Grey ? 1 : encoding.colours == Colours::Cmyk ? 4 : 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (encoding.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < picture.height(); ++y) {
        samples.clear();
        for (const Pixel pixel : std::span(picture.row(y), picture.width())) {
            samples.push_back(pixel.r);
            if (info.input_components == 1) continue;
            samples.insert(samples.end(), {pixel.g, pixel.b});
            if (info.input_components == 4) samples.push_back(255);
        }
        JSAMPROW row = samples.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::string pngOf(const Image& picture) {
    const ScratchFolder folder;
    picture.savePng(folder / "picture.png");
    return folder.read("picture.png");
}

/// A segment of a JPEG: its marker, its length, what it holds.
std::string segment(char marker, std::string_view content) {
    return std::string{'\xff', marker} + twoBytes(content.size() + 2) + std::string(content);
}

/// Our encoder's frame header, found by its segments' lengths.
size_t frameOf(std::string_view jpeg) {
    size_t at = 2;
    while (jpeg[at + 1] != '\xc0' && jpeg[at + 1] != '\xc2') at += 2 + numberAt(jpeg, at + 2);
    return at;
}

std::string withFrameSize(std::string jpeg, int width, int height) {
    const size_t frame = frameOf(jpeg);
    jpeg.replace(frame + 5, 4, twoBytes(height) + twoBytes(width));
    return jpeg;
}

/// A frame header of 16 x 16 sits in a comment, where libjpeg does not look. In front of it, a marker that
/// stands alone and two stray bytes, which libjpeg skips; read as a segment's length, they lead straight
/// into the comment.
std::string withDecoyFrame(std::string_view jpeg) {
    using namespace std::string_literals;
    const std::string decoy = segment('\xc0', "\x08\x00\x10\x00\x10\x01\x01\x11\x00"s);
    return "\xff\xd8\xff\xd0\x00\x06"s + segment('\xfe', decoy) + std::string(jpeg.substr(2));
}

/// Where the data of each scan ends; the last ends at the end-of-image marker.
std::vector<size_t> scanEnds(std::string_view jpeg) {
    std::vector<size_t> ends;
    for (size_t at = 2; jpeg[at + 1] != '\xd9';) {
        const bool scan = jpeg[at + 1] == '\xda';
        at += 2 + numberAt(jpeg, at + 2);
        if (!scan) continue;
        // In the data, 0xff is followed by 0 or by a restart marker.
        while (jpeg[at] != '\xff' || jpeg[at + 1] == 0 || (jpeg[at + 1] & 0xf8) == 0xd0) ++at;
        ends.push_back(at);
    }
    return ends;
}

/// A plain progressive JPEG whose last scan, a refinement that changes nothing, comes again and again.
std::string scanFlood(int repeats) {
    const std::string jpeg = jpegOf(Image(512, 512, {90, 90, 90, 255}), {.progressive = true});
    const auto ends = scanEnds(jpeg);
    const std::string lastScan = jpeg.substr(ends.end()[-2], ends.back() - ends.end()[-2]);
    std::string flood = jpeg.substr(0, ends.back());
    for (int repeat = 0; repeat < repeats; ++repeat) flood += lastScan;
    return flood + "\xff\xd9";
}

std::string chunk(std::string_view type, std::string_view content) {
    const std::string typed = std::string(type) + std::string(content);
    return fourBytes(content.size()) + typed + fourBytes(crcOf(typed));
}

/// The header chunk comes right after the signature.
std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height) {
    const std::string rest = png.substr(24, 5);  // depth, colour type, compression, filter, interlace
    return png.replace(8, kPngHeaderEnd - 8, chunk("IHDR", fourBytes(width) + fourBytes(height) + rest));
}

/// Compressed comments after the header, each of which inflates to nearly 8 MB, the most that libpng takes.
std::string withTextBombs(std::string png, int count) {
    const std::string text(7'900'000, 'a');
    std::string packed(compressBound(text.size()), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              text.size(), Z_BEST_COMPRESSION);
    packed.resize(size);
    const std::string bomb = chunk("zTXt", std::string("Comment\0\0", 9) + packed);
    for (int index = 0; index < count; ++index) png.insert(kPngHeaderEnd, bomb);
    return png;
}

std::string decoyHeaderJpeg() {
    return withDecoyFrame(withFrameSize(jpegOf(Image(64, 32, {200, 80, 120, 255})), 20000, 20000));
}

std::string scanFloodJpeg() { return scanFlood(40'000); }

std::string pngStating(std::uint32_t width, std::uint32_t height) {
    return withHeaderSize(pngOf(Image(8, 8, {10, 200, 90, 255})), width, height);
}

}  // namespace hostile
