#include "engine/render/image.h"

#include <SDL_image.h>
#include <png.h>

#include <fstream>
#include <memory>

#include "engine/engine.h"
#include "engine/files/resources.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) { return {surface, &SDL_FreeSurface}; }

bool isPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

/// A big-endian number; 0 past the end.
size_t numberAt(std::string_view bytes, size_t at, size_t length) {
    if (at + length > bytes.size()) return 0;
    size_t value = 0;
    for (const char byte : bytes.substr(at, length)) value = value << 8U | static_cast<unsigned char>(byte);
    return value;
}

Size sizeOf(size_t width, size_t height) { return {static_cast<float>(width), static_cast<float>(height)}; }

Size jpegSize(std::string_view bytes) {
    constexpr size_t kBaselineFrame = 0xffc0;
    constexpr size_t kProgressiveFrame = 0xffc2;
    if (!bytes.starts_with("\xff\xd8")) return {};
    for (size_t at = 2; numberAt(bytes, at, 1) == 0xff; at += 2 + numberAt(bytes, at + 2, 2)) {
        const size_t marker = numberAt(bytes, at, 2);
        if (marker >= kBaselineFrame && marker <= kProgressiveFrame) {
            return sizeOf(numberAt(bytes, at + 7, 2), numberAt(bytes, at + 5, 2));
        }
    }
    return {};
}

/// Straight into the image: a copy of a whole room costs as much as decoding it.
Image decodePng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) return {};
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, image.row(0), 0, nullptr) == 0) return {};
    return image;
}

Image decodeJpeg(std::string_view bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const Surface surface = own(IMG_LoadJPG_RW(source));
    SDL_RWclose(source);
    if (!surface) return {};
    Image image(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.row(0), image.width() * 4);
    return image;
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

std::optional<Size> Image::statedSize(std::string_view bytes) {
    const Size size = isPng(bytes) ? sizeOf(numberAt(bytes, 16, 4), numberAt(bytes, 20, 4)) : jpegSize(bytes);
    if (size.empty() || size.width > kMostSide || size.height > kMostSide) return {};
    return size;
}

Image Image::decode(std::string_view bytes) {
    if (!statedSize(bytes)) return {};
    return isPng(bytes) ? decodePng(bytes) : decodeJpeg(bytes);
}

Image Image::load(std::string_view name) {
    Resources& resources = Engine::current().resources();
    Image image = decode(resources.read(name).value_or(""));
    if (image.empty()) resources.reportFault(name, "not a picture");
    return image;
}

bool Image::savePng(const std::filesystem::path& path) const {
    // The surface only lends the pixels to the encoder.
    const Surface surface = own(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (empty() || !surface) return false;
    // Encoded in memory first: the encoder does not notice a write that fails.
    std::string bytes(pixels_.size() * 5 + 4096, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool encoded = IMG_SavePNG_RW(surface.get(), memory, 0) == 0;
    const auto length = SDL_RWtell(memory);
    SDL_RWclose(memory);
    if (!encoded) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), length);
    file.close();
    return file.good();
}

}  // namespace engine
