// The same quads drawn through the engine and through bare SDL calls, frame by frame in turn. The bare frames
// are also what the other measurements draw between their own frames.

#include <SDL.h>
#include <fmt/core.h>

#include <stdexcept>
#include <utility>

#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "figures.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

constexpr int kLayers = 30;
constexpr int kParticles = 500;
constexpr int kFrames = 400;

// Both renderings start from these three pictures: they are saved as PNG files for the engine and
// uploaded straight to textures for SDL.
const Image kBackground(680, 1210, {240, 200, 220, 255});
const Image kLayer(200, 250, {120, 60, 200, 128});
const Image kParticle(32, 32, {250, 220, 90, 200});

// Five columns 120 apart and six rows 192 apart, closer than a layer's 200 x 250, so neighbours
// overlap. Index 7 lands at (240, 192); the last, 29, lands at (480, 960) and so ends exactly at
// the background's far corner, (680, 1210).
Vec2 layerCorner(int index) {
    const int row = index / 5;
    return {static_cast<float>(index % 5 * 120), static_cast<float>(row * 192)};
}

void buildScene(Node& scene, const ScratchFolder& resources) {
    // The files have to be written before the sprites below ask for them by name.
    for (const auto& [name, image] :
         {std::pair{"background.png", &kBackground}, std::pair{"layer.png", &kLayer},
          std::pair{"particle.png", &kParticle}}) {
        if (const std::error_code error = image->savePngAsNewFile(resources / name))
            throw std::runtime_error(fmt::format("cannot write {}: {}", name, error.message()));
    }
    const auto addPicture = [&](const char* name, Vec2 corner) {
        auto& sprite = scene.add<Sprite>(name);
        sprite.setAnchor({});
        sprite.setPosition(corner);
    };
    addPicture("background.png", {});
    for (int index = 0; index < kLayers; ++index) addPicture("layer.png", layerCorner(index));
    // The area is the background less one particle, 680 - 32 by 1210 - 32, the same range from
    // which the bare particles take their corners.
    const ParticleRecipe recipe{.textures = {"particle.png"},
                                .burst = kParticles,
                                .life = {1000, 1000},
                                .area = {648, 1178},
                                .fadeIn = 0};
    scene.add<ParticleSystem>(recipe).setPosition(scene.size().centre());
}

/// One texture with its quads, ready for SDL.
class BareBatch {
public:
    // The renderer is only borrowed and has to outlive the batch, whose texture was made from it.
    BareBatch(SDL_Renderer* renderer, const Image& image, SDL_BlendMode mode)
        : renderer_(renderer),
          size_(image.size()),
          texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width(), image.height()),
                   &SDL_DestroyTexture) {
        SDL_UpdateTexture(texture_.get(), nullptr, image.row(0), image.width() * 4);
        SDL_SetTextureBlendMode(texture_.get(), mode);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    }

    void add(Vec2 corner) {
        // Two triangles that share the diagonal from (0, 0) to (1, 1). Each share is the texture
        // coordinate and, times the size, the offset from the corner: for a layer at (120, 0), {1,
        // 1} gives the vertex (320, 250).
        for (const Vec2 share : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
            const Vec2 place = corner + size_.at(share);
            vertices_.push_back({{place.x, place.y}, {255, 255, 255, 255}, {share.x, share.y}});
        }
    }

    void draw() const {
        // Without an index list SDL takes every three vertices as a triangle, so the 30 layers go
        // out in one call with 180 vertices.
        SDL_RenderGeometry(renderer_, texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
    }

private:
    SDL_Renderer* renderer_;
    Size size_;
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture_;
    std::vector<SDL_Vertex> vertices_;
};

/// Drawn over, with premultiplied alpha, as the engine draws.
SDL_BlendMode over() {
    // The source colour is added whole, as its alpha is already multiplied in; SDL's ordinary
    // blend would apply it twice. A channel of 100 at alpha 128 over 240 gives 100 + 240 * 127 /
    // 255, about 220.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

/// The scene of quads built twice: as nodes for the engine, and as bare SDL calls.
class ReferenceScene {
public:
    ReferenceScene() : test_(kPhone, resources_.path()), bare_(test_.window()) {
        buildScene(test_.scene(), resources_);
    }

    double engineFrame() {
        const Stopwatch watch;
        test_.step();
        test_.engine().draw();
        finishFrame(test_.window());
        return watch.milliseconds();
    }

    double bareFrame() { return bare_.draw(); }

private:
    // The order of these members matters: the engine is given the folder's path, and the bare
    // frames the engine's window. They are destroyed in reverse, so the bare textures go before
    // the window.
    const ScratchFolder resources_;
    TestEngine test_;
    BareFrames bare_;
};

}  // namespace

/// The reference scene's quads, as one batch for each texture.
struct BareFrames::Batches {
    explicit Batches(SDL_Renderer* renderer)
        : background(renderer, kBackground, SDL_BLENDMODE_NONE),
          layers(renderer, kLayer, over()),
          particles(renderer, kParticle, over()) {
        background.add({});
        for (int index = 0; index < kLayers; ++index) layers.add(layerCorner(index));
        for (int index = 0; index < kParticles; ++index) {
            // Tenths of a pixel, from 0 to 647.9 and from 0 to 1177.9, so a whole particle stays
            // inside 680 x 1210.
            particles.add(
                {static_cast<float>(std::rand() % 6480) / 10, static_cast<float>(std::rand() % 11780) / 10});
        }
    }

    BareBatch background;
    BareBatch layers;
    BareBatch particles;
};

BareFrames::BareFrames(engine::Window& window)
    : window_(window), batches_(std::make_unique<Batches>(window.backend())) {}

BareFrames::~BareFrames() = default;

double BareFrames::draw() {
    const Stopwatch watch;
    SDL_Renderer* renderer = window_.backend();
    // A clip rectangle left over from the engine's frame would cut the quads.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    for (const BareBatch* batch : {&batches_->background, &batches_->layers, &batches_->particles})
        batch->draw();
    finishFrame(window_);
    return watch.milliseconds();
}

Figures measureReferenceScene() {
    ReferenceScene scene;
    std::vector<double> throughEngine;
    std::vector<double> bare;
    // In turn, so that the load of the computer weighs on both alike.
    for (int frame = 0; frame < kFrames; ++frame) {
        throughEngine.push_back(scene.engineFrame());
        bare.push_back(scene.bareFrame());
    }
    // A ratio of medians: 6.9 ms against 6 ms would be 1.15, just within the target.
    return {{"reference scene against bare SDL", percentile(throughEngine, 50) / percentile(bare, 50), 1.15,
             "x"}};
}
