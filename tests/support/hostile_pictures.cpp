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

const Bytef* bytesOf(std::string_view text) { return reinterpret_cast<const Bytef*>(text.data()); }

std::uint32_t crcOf(std::string_view bytes) { return crc32(0, bytesOf(bytes), bytes.size()); }

/// What the stream makes of the bytes so far; a flush ends on a whole byte, with nothing held back.
std::string deflated(z_stream& stream, std::string_view bytes, int flush) {
    std::string packed;
    stream.next_in = const_cast<Bytef*>(bytesOf(bytes));
    stream.avail_in = bytes.size();
    do {
        char buffer[1 << 16];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        packed.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    return packed;
}

/// Where each of the seven passes of an interlaced PNG starts, and how far apart its pixels are.
struct Pass {
    int x, y, across, down;
};
constexpr Pass kWhole[] = {{0, 0, 1, 1}};
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

/// Each row of each pass behind a filter byte that leaves it as it is; samples of under 8 bits share bytes.
std::string rowsOf(const PngLayout& layout, int width, int height, std::span<const unsigned> samples) {
    constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const int channels = kChannels[layout.colourType];
    std::string rows;
    for (const Pass& pass :
         layout.interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
        if (pass.x >= width) continue;
        for (int y = pass.y; y < height; y += pass.down) {
            rows += '\0';
            unsigned bits = 0;
            int held = 0;
            for (int x = pass.x; x < width; x += pass.across) {
                for (int channel = 0; channel < channels; ++channel) {
                    bits = bits << layout.depth | samples[(y * width + x) * channels + channel];
                    for (held += layout.depth; held >= 8; held -= 8)
                        rows += static_cast<char>(bits >> (held - 8));
                }
            }
            if (held > 0) rows += static_cast<char>(bits << (8 - held));
        }
    }
    return rows;
}

std::string pngAround(const PngLayout& layout, int width, int height, std::string_view packedRows) {
    const std::string header =
        fourBytes(width) + fourBytes(height) +
        std::string{static_cast<char>(layout.depth), static_cast<char>(layout.colourType), 0, 0,
                    static_cast<char>(layout.interlaced ? 1 : 0)};
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + layout.before + chunk("IDAT", packedRows) +
           chunk("IEND", "");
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
    const int components = info.input_components;
    std::vector<JSAMPLE> samples(static_cast<size_t>(picture.width()) * components);
    for (int y = 0; y < picture.height(); ++y) {
        JSAMPLE* sample = samples.data();
        for (const Pixel pixel : std::span(picture.row(y), picture.width())) {
            *sample++ = pixel.r;
            if (components == 1) continue;
            *sample++ = pixel.g;
            *sample++ = pixel.b;
            if (components == 4) *sample++ = 255;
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
    if (picture.savePngAsNewFile(folder / "picture.png")) return {};
    return folder.read("picture.png");
}

std::string pngOf(const PngLayout& layout, int width, int height, std::span<const unsigned> samples) {
    const std::string rows = rowsOf(layout, width, height, samples);
    std::string packed(compressBound(rows.size()), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, bytesOf(rows), rows.size());
    packed.resize(size);
    return pngAround(layout, width, height, packed);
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

std::string withSegments(std::string_view jpeg, char marker, int count) {
    const std::string one = segment(marker, "x");
    std::string segments;
    segments.reserve(one.size() * count);
    for (int index = 0; index < count; ++index) segments += one;
    return std::string(jpeg.substr(0, 2)) + segments + std::string(jpeg.substr(2));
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

std::string withChunks(std::string png, std::string_view chunk, int count) {
    std::string copies;
    copies.reserve(chunk.size() * count);
    for (int index = 0; index < count; ++index) copies += chunk;
    return png.insert(kPngHeaderEnd, copies);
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

/// A megabyte of zeros is compressed once, after the rows. Every match in it that reaches back before it
/// finds zeros there, so it may follow itself again and again.
std::string pngBomb(const Image& picture, size_t packedZeros) {
    std::string rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows += '\0';  // the row as it is
        rows.append(reinterpret_cast<const char*>(picture.row(y)), picture.width() * sizeof(Pixel));
    }
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string packed = deflated(stream, rows, Z_SYNC_FLUSH);
    const std::string packedMegabyte = deflated(stream, zeros, Z_SYNC_FLUSH);
    deflateEnd(&stream);
    uLong check = adler32(1, bytesOf(rows), rows.size());
    const uLong megabyteCheck = adler32(1, bytesOf(zeros), zeros.size());
    while (packed.size() < packedZeros) {
        packed += packedMegabyte;
        check = adler32_combine(check, megabyteCheck, zeros.size());
    }
    // An empty last block, then the checksum of all that the stream inflates to.
    packed += std::string("\x03\x00", 2) + fourBytes(check);
    return pngAround({}, picture.width(), picture.height(), packed);
}

std::string decoyHeaderJpeg() {
    return withDecoyFrame(withFrameSize(jpegOf(Image(64, 32, {200, 80, 120, 255})), 20000, 20000));
}

std::string scanFloodJpeg() { return scanFlood(40'000); }

std::string pngStating(std::uint32_t width, std::uint32_t height) {
    return withHeaderSize(pngOf(Image(8, 8, {10, 200, 90, 255})), width, height);
}

}  // namespace hostile
