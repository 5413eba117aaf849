/*
 * Turns quads in world coordinates into vertices in pixels and gathers them in a batch, which goes
 * to SDL when the texture, the blending or the surface changes, or on a call to flush. The current
 * surface holds the target, the map from the world to its pixels, and a clip box in those pixels.
 * Drawing into a texture, a frame or a clipped box swaps the surface while a callback runs and
 * then restores the outer one, so such calls can nest. Smaller levels of a texture are made on
 * demand in the same way.
 */
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kMostLevels = 4;
/// Below this many pixels for each texel, filtering skips texels and the next smaller level looks better.
constexpr float kLeastPixelsPerTexel = 0.48f;

SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

/// With premultiplied colours, adding light is drawing over with no alpha.
Pixel vertexColor(const Tint& tint, Renderer::Blend blend = Renderer::Blend::Over) {
    const auto byte = [](float value) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and quicker than lround.
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
    };
    // White at half alpha gives 128 in all four bytes; with Add the last is 0, so what lies
    // beneath keeps its full strength.
    return {byte(tint.r * tint.a), byte(tint.g * tint.a), byte(tint.b * tint.a),
            byte(blend == Renderer::Blend::Add ? 0 : tint.a)};
}

Rect toRect(PixelBox box) {
    return {{static_cast<float>(box.x), static_cast<float>(box.y)},
            {static_cast<float>(box.width), static_cast<float>(box.height)}};
}

/// The stored part of a texture as fractions of its size, y up.
Rect storedFractions(PixelBox stored, Size size) {
    const Rect box = toRect(stored);
    // The box counts rows from the top, so its top() is its lowest row. Rows 0 to 10 of 40 become
    // 0.75 to 1.
    return {{box.left() / size.width, 1 - box.top() / size.height},
            {box.size.width / size.width, box.size.height / size.height}};
}

/// Where a point lies within a box, as fractions of the box.
Vec2 within(const Rect& box, Vec2 point) {
    return {(point.x - box.left()) / box.size.width, (point.y - box.bottom()) / box.size.height};
}

// Turns y over, since texture rows count from the top, and clamps so that rounding cannot reach
// past the stored part.
Vec2 texel(const Rect& stored, Vec2 source) {
    const Vec2 fractions = within(stored, source);
    return {std::clamp(fractions.x, 0.0f, 1.0f), std::clamp(1 - fractions.y, 0.0f, 1.0f)};
}

// Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives 128. Alpha 0 would divide
// by zero. Added light can leave a channel above its alpha, hence the cap at 255.
Pixel straightened(Pixel pixel) {
    if (pixel.a == 0 || pixel.a == 255) return pixel;
    const auto divided = [&](int channel) {
        return static_cast<std::uint8_t>(std::min(255, (channel * 255 + pixel.a / 2) / pixel.a));
    };
    return {divided(pixel.r), divided(pixel.g), divided(pixel.b), pixel.a};
}

}  // namespace

void Renderer::draw(Texture& texture, const Transform& toWorld, const Rect& box, const Tint& tint,
                    const Rect& source, Blend blend) {
    const Transform toPixels = surface_.fromWorld * toWorld;
    if (source.size.empty() || !toPixels.apply(box).intersects(surface_.clip)) return;
    // Box units for each texel: 200 texels across a box 100 wide give 0.5. The less shrunken axis
    // then picks the level, so that neither is blurred more than it need be.
    const Vec2 stretch = (texture.size() * Vec2{source.size.width, source.size.height}).scaleTo(box.size);
    SDL_Texture* handle =
        level(texture, std::max(toPixels.xAxis.length() * stretch.x, toPixels.yAxis.length() * stretch.y));
    if (!handle) return;
    const Rect stored = storedFractions(texture.stored_, texture.size());
    // Only the stored part is drawn, and the quad shrinks to match. With the middle half of the
    // width stored, a box 100 wide is filled from 25 to 75.
    const Rect shown = source.intersection(stored);
    if (shown.size.empty()) return;
    const Pixel color = vertexColor(tint, blend);
    const auto corner = [&](float x, float y) {
        return Vertex{toPixels.apply(box.origin + box.size.at(within(source, {x, y}))), color,
                      texel(stored, {x, y})};
    };
    // Blending is skipped only for an opaque texture at full alpha. Added light has alpha 0, so it
    // always blends.
    push(handle, !texture.opaque_ || color.a != 255,
         {corner(shown.left(), shown.bottom()), corner(shown.right(), shown.bottom()),
          corner(shown.right(), shown.top()), corner(shown.left(), shown.top())});
}

void Renderer::draw(Texture* texture, const Quad& quad) {
    SDL_Texture* handle = texture ? level(*texture, 1) : nullptr;
    // A texture with nothing to show draws nothing, rather than falling back to plain colour.
    if (texture && !handle) return;
    const Rect stored = texture ? storedFractions(texture->stored_, texture->size()) : kWhole;
    std::array<Vertex, 4> corners;
    std::ranges::transform(quad, corners.begin(), [&](const Corner& corner) {
        return Vertex{surface_.fromWorld.apply(corner.place), vertexColor(corner.tint),
                      texel(stored, corner.source)};
    });
    push(handle, true, corners);
}

// Loads the texture on first use and picks a level, each about half the size of the one before. At
// 0.2 pixels for each texel the ratio doubles to 0.4 and then 0.8, which gives level 2.
SDL_Texture* Renderer::level(Texture& texture, float pixelsPerTexel) {
    if (!texture.loaded_) texture.loadFile();
    auto& levels = texture.levels_;
    if (levels.empty()) return nullptr;
    size_t index = 0;
    for (; pixelsPerTexel < kLeastPixelsPerTexel && index + 1 < kMostLevels; ++index, pixelsPerTexel *= 2) {
        if (index + 1 < levels.size()) continue;
        PixelBox half;
        SDL_QueryTexture(levels[index].get(), nullptr, nullptr, &half.width, &half.height);
        half = {0, 0, (half.width + 1) / 2, (half.height + 1) / 2};
        Texture::Handle smaller = Texture::allocate(half.width, half.height, true);
        // The index has not moved on yet, so the last level that exists is used.
        if (!smaller) break;
        clearAndDraw({smaller.get(), {}, toRect(half)}, 0, [&] {
            // Copies the alpha as it is; blending would mix the pixels with the cleared target.
            SDL_SetTextureBlendMode(levels[index].get(), SDL_BLENDMODE_NONE);
            SDL_RenderCopy(backend_, levels[index].get(), nullptr, nullptr);
        });
        levels.push_back(std::move(smaller));
    }
    return levels[index].get();
}

void Renderer::push(SDL_Texture* texture, bool blends, const std::array<Vertex, 4>& corners) {
    // Waiting quads go out before the state changes, which keeps the order of drawing.
    if (texture != batchTexture_ || blends != batchBlends_) flush();
    batchTexture_ = texture;
    batchBlends_ = blends;
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (const int index : {0, 1, 2, 0, 2, 3}) batch_.push_back(corners[index]);
}

void Renderer::flush() {
    // The batch is handed over by a cast, so Vertex must keep the field order of SDL_Vertex:
    // position, colour, texture coordinates.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    if (batch_.empty()) return;
    const SDL_BlendMode mode = batchBlends_ ? premultipliedOver() : SDL_BLENDMODE_NONE;
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(backend_, mode);
    }
    SDL_RenderGeometry(backend_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(batch_.data()),
                       static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

void Renderer::use(const Surface& surface) {
    // Waiting vertices were mapped for the old surface, so they must be drawn before the target or
    // the clip changes.
    flush();
    if (surface.target != surface_.target) SDL_SetRenderTarget(backend_, surface.target);
    surface_ = surface;
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    const Rect& clip = surface.clip;
    // Edges are rounded, not the size, so boxes that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21.
    const SDL_Rect box{whole(clip.left()), whole(clip.bottom()), whole(clip.right()) - whole(clip.left()),
                       whole(clip.top()) - whole(clip.bottom())};
    SDL_RenderSetClipRect(backend_, &box);
}

void Renderer::clipped(const Rect& worldBox, const std::function<void()>& drawing) {
    const Surface outer = surface_;
    const Rect clip = outer.clip.intersection(outer.fromWorld.apply(worldBox));
    // With less than a pixel left to see, the callback is not called at all.
    if (clip.size.width < 1 || clip.size.height < 1) return;
    use({outer.target, outer.fromWorld, clip});
    drawing();
    use(outer);
}

void Renderer::clearAndDraw(const Surface& surface, std::uint8_t alpha,
                            const std::function<void()>& drawing) {
    const Surface outer = surface_;
    use(surface);
    SDL_SetRenderDrawColor(backend_, 0, 0, 0, alpha);
    // SDL clears the whole target whatever the clip, so in drawFrame the window around the box
    // turns black too.
    SDL_RenderClear(backend_);
    drawing();
    use(outer);
}

void Renderer::drawInto(Texture& target, const Transform& toTexture, const std::function<void()>& drawing) {
    if (target.levels_.empty()) return;
    const Transform rowsFromTop{{1, 0}, {0, -1}, {0, target.size().height}};
    clearAndDraw({target.levels_[0].get(), rowsFromTop * toTexture, {{}, target.size()}}, 0, drawing);
    // The smaller levels show the old picture, so they are dropped and made again when needed.
    // Restoring the outer surface has flushed the batch, so no waiting quad uses them.
    target.levels_.resize(1);
}

void Renderer::drawFrame(Size world, PixelBox box, const std::function<void()>& drawing) {
    const Rect place = toRect(box);
    const Vec2 zoom = world.scaleTo(place.size);
    // World y counts up and window rows count down. A world 300 high in a box at row 20, 600 high,
    // has zoom 2: y 0 lands on row 620 and y 300 on row 20.
    clearAndDraw({nullptr, {{zoom.x, 0}, {0, -zoom.y}, {place.left(), place.top()}}, place}, 255, drawing);
}

Image Renderer::read(Texture& target) {
    if (target.levels_.empty()) return {};
    Image image(target.stored_.width, target.stored_.height);
    const Surface outer = surface_;
    // Switching the surface also flushes, so quads still waiting are drawn before the pixels are
    // read.
    use({target.levels_[0].get(), {}, {{}, target.size()}});
    SDL_RenderReadPixels(backend_, nullptr, SDL_PIXELFORMAT_RGBA32, image.row(0), image.width() * 4);
    use(outer);
    // The target holds premultiplied colours, while Image holds straight ones.
    for (Pixel& pixel : image.pixels()) pixel = straightened(pixel);
    return image;
}

}  // namespace engine
