#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

/// Pictures as an attacker would send them in place of an icon, and the plain ones they are made from.
namespace hostile {

enum class Colours { Rgb, Grey, Cmyk };

struct Encoding {
    Colours colours = Colours::Rgb;
    bool progressive = false;
};

/// The end of a PNG's header chunk.
constexpr size_t kPngHeaderEnd = 33;

/// How a PNG of our own making stores its samples, in the terms of its header.
struct PngLayout {
    int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int depth = 8;
    bool interlaced = false;
    /// Chunks between the header and the pixels, such as a palette or a gamma.
    std::string before;
};

/// A plain JPEG of the picture. CMYK is written as Adobe's programs write it, inverted, with no black.
std::string jpegOf(const engine::Image& picture, const Encoding& encoding = {});
std::string pngOf(const engine::Image& picture);
/// The samples of each pixel, as many as its colour type has, row by row from the top.
std::string pngOf(const PngLayout& layout, int width, int height, std::span<const unsigned> samples);

/// A segment of a JPEG: its marker, its length, what it holds.
std::string segment(char marker, std::string_view content);
/// Where the frame header of a JPEG of our encoder starts.
size_t frameOf(std::string_view jpeg);
/// Where the data of each scan ends; the last ends at the end-of-image marker.
std::vector<size_t> scanEnds(std::string_view jpeg);
/// The frame header states this size, whatever the data holds.
std::string withFrameSize(std::string jpeg, int width, int height);
/// A frame header of 16 x 16 stands in front of the real one, where a careless reader of the segments finds
/// it but the decoder does not look.
std::string withDecoyFrame(std::string_view jpeg);
/// A progressive JPEG whose last scan, which changes nothing, comes again and again.
std::string scanFlood(int repeats);
/// Segments of one kind, each with a byte in it, after the start of the JPEG.
std::string withSegments(std::string_view jpeg, char marker, int count);

/// A PNG chunk with its checksum.
std::string chunk(std::string_view type, std::string_view content);
/// The header chunk states this size.
std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height);
/// Copies of a chunk right after the header.
std::string withChunks(std::string png, std::string_view chunk, int count);
/// Compressed comments after the header, each of which inflates to nearly 8 MB.
std::string withTextBombs(std::string png, int count);
/// A PNG of the picture, good to its last row, whose compressed pixels then go on: with about this many
/// bytes of compressed zeros, which inflate to a thousand times as much.
std::string pngBomb(const engine::Image& picture, size_t packedZeros);

/// A decoy of 16 x 16 before a frame of 20000 x 20000.
std::string decoyHeaderJpeg();
/// Tens of thousands of scans, under the limit of an answer's size.
std::string scanFloodJpeg();
/// A small PNG whose header states a far larger size.
std::string pngStating(std::uint32_t width, std::uint32_t height);

}  // namespace hostile
