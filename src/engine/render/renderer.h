#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/texture.h"

struct SDL_Renderer;

namespace engine {

/// Draws textured quads given in world coordinates, in batches, with premultiplied alpha.
class Renderer {
public:
    /// The whole of a texture, as fractions of its size; y counts up.
    static constexpr Rect kWhole{{0, 0}, {1, 1}};

    struct Corner {
        Vec2 place;
        /// Fractions of the texture's size.
        Vec2 source;
        Tint tint;
    };
    using Quad = std::array<Corner, 4>;
    enum class Blend { Over, Add };

    explicit Renderer(SDL_Renderer* backend) : backend_(backend) {}

    /// Fills `box`, given in a node's own space, with a part of a texture.
    void draw(Texture& texture, const Transform& toWorld, const Rect& box, const Tint& tint,
              const Rect& source = kWhole, Blend blend = Blend::Over);
    /// Any four corners, in order round the shape. Without a texture it is plain colour.
    void draw(Texture* texture, const Quad& quad);
    /// Whatever `drawing` draws is cut at a box of the world.
    void clipped(const Rect& worldBox, const std::function<void()>& drawing);
    /// Clears a texture and lets `drawing` draw into it; `toTexture` maps the world to its pixels, y up.
    void drawInto(Texture& target, const Transform& toTexture, const std::function<void()>& drawing);
    /// Clears the window and lets `drawing` draw a world of this size into a box of it.
    void drawFrame(Size world, PixelBox box, const std::function<void()>& drawing);
    /// The pixels of a texture that was drawn into.
    Image read(Texture& target);

    /// The part of the world that drawing can change just now.
    Rect visibleWorld() const { return surface_.fromWorld.inverse().apply(surface_.clip); }
    /// The map from the world to the pixels being drawn, whose y counts down.
    const Transform& worldToPixels() const { return surface_.fromWorld; }

    void flush();
    SDL_Renderer* backend() const { return backend_; }

private:
    /// Laid out like the backend's vertex.
    struct Vertex {
        Vec2 place;
        Pixel color;
        Vec2 source;
    };
    struct Surface {
        SDL_Texture* target = nullptr;
        Transform fromWorld;
        Rect clip;
    };

    void use(const Surface& surface);
    void clearAndDraw(const Surface& surface, std::uint8_t alpha, const std::function<void()>& drawing);
    SDL_Texture* level(Texture& texture, float pixelsPerTexel);
    void push(SDL_Texture* texture, bool blends, const std::array<Vertex, 4>& corners);

    SDL_Renderer* backend_;
    Surface surface_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlends_ = true;
    std::vector<Vertex> batch_;
};

}  // namespace engine
