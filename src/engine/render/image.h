#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/scene/geometry.h"

namespace engine {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Pixel&) const = default;
};

struct DecodeLimits;

/// A box of whole pixels, its rows counted from the top.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

/// A picture in memory: straight RGBA, rows from the top.
class Image {
public:
    /// No picture larger than this either way is decoded.
    static constexpr int kMostSide = 4096;

    Image() = default;
    Image(int width, int height, Pixel fill = {});
    /// Reads a resource afresh. A missing or broken one is reported and gives an empty image.
    static Image load(std::string_view name);
    /// The bytes of a PNG or JPEG file; empty when they are neither, broken, or past a limit. Whatever the
    /// bytes, nothing is allocated for pixels before the size is known to be within the limits, and the work
    /// is about that of a real picture of that size.
    static Image decode(std::string_view bytes);
    /// The limits take their default from Image, so they cannot be a default argument here.
    static Image decode(std::string_view bytes, const DecodeLimits& limits);
    /// The size that such a file states, as its decoder reads it; the start of the file is enough when it
    /// holds the header. None when the bytes are neither format, are broken, or either side is over
    /// kMostSide.
    static std::optional<Size> statedSize(std::string_view bytes);
    /// Writes a PNG with alpha to a file that this creates. A name that is taken, by a file or a link, is
    /// left as it is and gives `std::errc::file_exists`.
    std::error_code savePngAsNewFile(const std::filesystem::path& path) const;
    /// The picture as a PNG with alpha; none when it is empty or cannot be encoded.
    std::optional<std::string> encodePng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool empty() const { return pixels_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    /// The pixel at a point of a sprite's own space: y counts up from the bottom row.
    Pixel& at(int x, int y) { return row(height_ - 1 - y)[x]; }
    const Pixel& at(int x, int y) const { return row(height_ - 1 - y)[x]; }
    Pixel* row(int fromTop) { return pixels_.data() + static_cast<std::ptrdiff_t>(fromTop) * width_; }
    const Pixel* row(int fromTop) const {
        return pixels_.data() + static_cast<std::ptrdiff_t>(fromTop) * width_;
    }
    std::span<Pixel> pixels() { return pixels_; }
    std::span<const Pixel> pixels() const { return pixels_; }

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

/// How much a picture from outside may cost. One past a limit decodes as an empty image.
struct DecodeLimits {
    /// Either side over this, and nothing is allocated. Never more than Image::kMostSide, whatever it says.
    int mostSide = Image::kMostSide;
    /// A progressive JPEG is drawn in scans, about a dozen in a real one. Their count, like every other limit
    /// here, bounds the work of a decoding however busy the machine is, so that a good picture is never
    /// refused for being slow.
    int mostScans = 64;
};

}  // namespace engine
