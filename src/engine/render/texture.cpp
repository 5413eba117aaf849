#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// The box around all that can be seen, with a margin for the filtering of the smaller levels.
PixelBox inkOf(const Image& image) {
    constexpr int kMargin = 8;
    const auto visible = [](Pixel pixel) { return pixel.a != 0; };
    int left = image.width();
    int right = 0;
    int top = image.height();
    int bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::span row(image.row(y), image.width());
        const auto first = std::find_if(row.begin(), row.end(), visible);
        if (first == row.end()) continue;
        left = std::min(left, static_cast<int>(first - row.begin()));
        right =
            std::max(right, static_cast<int>(row.rend() - std::find_if(row.rbegin(), row.rend(), visible)));
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (bottom == 0) return {};
    left = std::max(0, left - kMargin);
    top = std::max(0, top - kMargin);
    return {left, top, std::min(image.width(), right + kMargin) - left,
            std::min(image.height(), bottom + kMargin) - top};
}

Pixel premultiplied(Pixel pixel) {
    const auto times = [&](int channel) {
        return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
    };
    if (pixel.a == 255) return pixel;
    if (pixel.a == 0) return {};
    return {times(pixel.r), times(pixel.g), times(pixel.b), pixel.a};
}

}  // namespace

void Texture::Destroy::operator()(SDL_Texture* texture) const {
    Engine::current().renderer().flush();
    SDL_DestroyTexture(texture);
}

Texture::Texture(std::string file, Size size) : file_(std::move(file)), size_(size), loaded_(false) {}

Texture::Texture(const Image& image, Alpha alpha)
    : size_(image.size()), stored_{0, 0, image.width(), image.height()} {
    upload(image, stored_, alpha);
}

Texture::Texture(int width, int height)
    : size_{static_cast<float>(width), static_cast<float>(height)}, stored_{0, 0, width, height} {
    if (Handle handle = allocate(width, height, true)) levels_.push_back(std::move(handle));
    Engine::current().renderer().drawInto(*this, {}, [] {});
}

Texture::Handle Texture::allocate(int width, int height, bool asTarget) {
    Handle handle(SDL_CreateTexture(Engine::current().renderer().backend(), SDL_PIXELFORMAT_RGBA32,
                                    asTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width,
                                    height));
    if (handle) SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    return handle;
}

void Texture::loadFile() {
    loaded_ = true;
    Image image = Image::load(file_);
    opaque_ = std::ranges::all_of(image.pixels(), [](Pixel pixel) { return pixel.a == 255; });
    stored_ = inkOf(image);
    if (!opaque_) {
        for (Pixel& pixel : image.pixels()) pixel = premultiplied(pixel);
    }
    upload(image, stored_, Alpha::Premultiplied);
}

void Texture::update(const Image& image, PixelBox box) {
    if (image.size() == size_ && file_.empty()) upload(image, box, Alpha::Straight);
}

void Texture::upload(const Image& image, PixelBox box, Alpha alpha) {
    if (box.empty()) return;
    if (levels_.empty()) {
        Handle handle = allocate(stored_.width, stored_.height, false);
        if (!handle) return;
        levels_.push_back(std::move(handle));
    }
    levels_.resize(1);
    const SDL_Rect place{box.x - stored_.x, box.y - stored_.y, box.width, box.height};
    if (alpha == Alpha::Premultiplied) {
        SDL_UpdateTexture(levels_[0].get(), &place, image.row(box.y) + box.x, image.width() * 4);
        return;
    }
    Image converted(box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        const Pixel* row = image.row(box.y + y) + box.x;
        std::transform(row, row + box.width, converted.row(y),
                       [](Pixel pixel) { return premultiplied(pixel); });
    }
    SDL_UpdateTexture(levels_[0].get(), &place, converted.row(0), box.width * 4);
}

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    constexpr size_t kHeaderBytes = 1024;
    if (const auto known = textures_.find(name); known != textures_.end()) return known->second;
    Resources& resources = Engine::current().resources();
    auto& texture = textures_[std::string(name)];
    if (const auto size = Image::statedSize(resources.read(name, kHeaderBytes).value_or(""))) {
        texture = std::make_shared<Texture>(std::string(name), *size);
    } else {
        resources.reportFault(name, "not a picture");
    }
    return texture;
}

void TextureCache::purge() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace engine
