// The same quads drawn through the engine and through bare SDL calls, frame by frame in turn.

#include <SDL.h>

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

const Image kBackground(680, 1210, {240, 200, 220, 255});
const Image kLayer(200, 250, {120, 60, 200, 128});
const Image kParticle(32, 32, {250, 220, 90, 200});

Vec2 layerCorner(int index) {
    const int row = index / 5;
    return {static_cast<float>(index % 5 * 120), static_cast<float>(row * 192)};
}

void buildScene(Node& scene, const ScratchFolder& resources) {
    const auto addPicture = [&](const char* name, const Image& image, Vec2 corner) {
        image.savePng(resources / name);
        auto& sprite = scene.add<Sprite>(name);
        sprite.setAnchor({});
        sprite.setPosition(corner);
    };
    addPicture("background.png", kBackground, {});
    for (int index = 0; index < kLayers; ++index) addPicture("layer.png", kLayer, layerCorner(index));
    kParticle.savePng(resources / "particle.png");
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
        for (const Vec2 share : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
            const Vec2 place = corner + size_.at(share);
            vertices_.push_back({{place.x, place.y}, {255, 255, 255, 255}, {share.x, share.y}});
        }
    }

    void draw() const {
        SDL_RenderGeometry(renderer_, texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
    }

private:
    SDL_Renderer* renderer_;
    Size size_;
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture_;
    std::vector<SDL_Vertex> vertices_;
};

/// The scene of quads built twice: as nodes for the engine, and as batches for bare SDL calls.
class ReferenceScene {
public:
    ReferenceScene()
        : test_(kPhone, resources_.path()),
          renderer_(test_.window().backend()),
          background_(renderer_, kBackground, SDL_BLENDMODE_NONE),
          layers_(renderer_, kLayer, kOver),
          particles_(renderer_, kParticle, kOver) {
        buildScene(test_.scene(), resources_);
        background_.add({});
        for (int index = 0; index < kLayers; ++index) layers_.add(layerCorner(index));
        for (int index = 0; index < kParticles; ++index) {
            particles_.add(
                {static_cast<float>(std::rand() % 6480) / 10, static_cast<float>(std::rand() % 11780) / 10});
        }
    }

    double engineFrame() {
        const Stopwatch watch;
        test_.step();
        test_.engine().draw();
        finishFrame(test_.window());
        return watch.milliseconds();
    }

    double bareFrame() {
        const Stopwatch watch;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        for (const BareBatch* batch : {&background_, &layers_, &particles_}) batch->draw();
        finishFrame(test_.window());
        return watch.milliseconds();
    }

private:
    static inline const SDL_BlendMode kOver = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

    const ScratchFolder resources_;
    TestEngine test_;
    SDL_Renderer* renderer_;
    BareBatch background_;
    BareBatch layers_;
    BareBatch particles_;
};

std::optional<double> measuredBareFrame;

}  // namespace

Figures measureReferenceScene() {
    ReferenceScene scene;
    std::vector<double> throughEngine;
    std::vector<double> bare;
    // In turn, so that the load of the computer weighs on both alike.
    for (int frame = 0; frame < kFrames; ++frame) {
        throughEngine.push_back(scene.engineFrame());
        bare.push_back(scene.bareFrame());
    }
    if (!measuredBareFrame) measuredBareFrame = percentile(bare, 50);
    return {{"reference scene against bare SDL", percentile(throughEngine, 50) / percentile(bare, 50), 1.15,
             "x"}};
}

double bareFrameMilliseconds() {
    if (!measuredBareFrame) {
        ReferenceScene scene;
        std::vector<double> bare;
        bare.reserve(kFrames);
        for (int frame = 0; frame < kFrames; ++frame) bare.push_back(scene.bareFrame());
        measuredBareFrame = percentile(bare, 50);
    }
    return *measuredBareFrame;
}
