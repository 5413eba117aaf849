/*
 * Emits, moves and draws the particles of one recipe. Each update first turns the time passed into
 * births, then moves and ages the particles and drops those whose life is over. Drawing derives
 * turn, sway, size and opacity from a particle's age, so update has none of these to keep. Once
 * emission has ended and no particle is left, updating stops until setDuration or init turns it on
 * again.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <random>

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr size_t kMostParticles = 2000;
constexpr float kFullTurn = radians(360);
constexpr float kSwaysPerSecond = 0.6f;

/// Apart from the game's own random numbers, so that sparkles change nothing about play.
std::minstd_rand& generator() {
    static std::minstd_rand instance;
    return instance;
}

float pick(ParticleRecipe::Range range) {
    return std::lerp(range.least, range.most, std::uniform_real_distribution<float>()(generator()));
}

/// Rises from 0 to 1 over `span`.
float ramp(float value, float span) { return span > 0 ? std::min(1.0f, value / span) : 1; }

}  // namespace

// The burst is due from the start, so it is born even when the duration is 0, which limits only
// the rate.
ParticleSystem::ParticleSystem(ParticleRecipe recipe) : recipe_(std::move(recipe)), due_(recipe_.burst) {
    for (const std::string& name : recipe_.textures) {
        if (auto texture = Engine::current().textures().get(name)) textures_.push_back(std::move(texture));
    }
}

ParticleSystem::ParticleSystem(std::string_view file) : ParticleSystem(ParticleRecipe::load(file)) {
    file_ = file;
}

void ParticleSystem::setDuration(float seconds) {
    // The time already elapsed still counts: after 5 seconds, a duration of 3 is over and one of 8
    // gives 3 more.
    recipe_.duration = seconds;
    setUpdating(true);
}

void ParticleSystem::update(float seconds) {
    emit(seconds);
    // Exponential, so that two half steps slow a particle as much as one whole step.
    const float slowing = std::exp(-recipe_.drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.speed = (particle.speed + recipe_.gravity * seconds) * slowing;
        particle.offset += particle.speed * seconds;
    }
    // This also removes a particle with a life of 0 in the update of its birth, so drawParticle
    // never divides by 0.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (isEmitting() || !particles_.empty()) return;
    particles_.shrink_to_fit();
    setUpdating(false);
    if (removesItself_) removeFromParent();
}

void ParticleSystem::emit(float seconds) {
    if (isEmitting()) due_ += recipe_.rate * seconds;
    elapsed_ += seconds;
    // Caps the living at kMostParticles and forgets the surplus: with 1990 alive and 50 due, 10
    // are born and 40 are dropped.
    due_ = std::min(due_, static_cast<float>(kMostParticles - particles_.size()));
    if (due_ < 1 || textures_.empty()) return;
    const Vec2 birthplace = toWorld().origin;
    // The fraction left over waits for the next update: a rate of 30 at 60 frames a second adds
    // 0.5 a frame, so one is born every other frame.
    for (; due_ >= 1; --due_) particles_.push_back(newParticle(birthplace));
}

ParticleSystem::Particle ParticleSystem::newParticle(Vec2 birthplace) const {
    const float angle = radians(pick(recipe_.angle));
    // Ring and speed share this direction, so particles born on the ring fly straight out from its
    // centre.
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    const Vec2 inArea = recipe_.area * Vec2{pick({-0.5f, 0.5f}), pick({-0.5f, 0.5f})};
    return {
        .birthplace = birthplace,
        .offset = inArea + direction * pick(recipe_.ring),
        .speed = direction * pick(recipe_.speed),
        .age = 0,
        .life = pick(recipe_.life),
        .size = pick(recipe_.size),
        .rotation = pick(recipe_.rotation),
        .spin = pick(recipe_.spin),
        .sway = pick(recipe_.sway),
        .flutter = pick(recipe_.flutter),
        .phase = pick({0, kFullTurn}),
        .texture = generator()() % textures_.size(),
        .color = recipe_.colors.empty() ? kWhite : recipe_.colors[generator()() % recipe_.colors.size()],
    };
}

void ParticleSystem::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    // One texture after the other, so that each is one batch.
    for (size_t texture = 0; texture < textures_.size(); ++texture) {
        for (const Particle& particle : particles_) {
            if (particle.texture == texture) drawParticle(renderer, particle, toWorld, tint);
        }
    }
}

void ParticleSystem::drawParticle(Renderer& renderer, const Particle& particle, const Transform& toWorld,
                                  const Tint& tint) const {
    const float lived = particle.age / particle.life;
    const float angle = radians(particle.rotation + particle.spin * particle.age);
    const auto wave = [&](float perSecond) {
        return std::cos(particle.phase + kFullTurn * perSecond * particle.age);
    };
    const float flatness = particle.flutter == 0 ? 1 : wave(particle.flutter);
    // Subtracting wave(0) makes the drift 0 at birth, whatever the phase.
    const float drift = particle.sway == 0 ? 0 : particle.sway * (wave(kSwaysPerSecond) - wave(0));
    const Vec2 across{std::cos(angle), -std::sin(angle)};
    const Transform own{across, Vec2{-across.y, across.x} * flatness, particle.offset + Vec2{drift, 0}};
    // The axes follow the emitter either way; only the origin of a particle that is not attached
    // stays at its birthplace.
    const Transform emitter{toWorld.xAxis, toWorld.yAxis,
                            recipe_.attached ? toWorld.origin : particle.birthplace};

    Texture& texture = *textures_[particle.texture];
    const float width = particle.size * std::lerp(1.0f, recipe_.grow, lived);
    const Size size = texture.size() * (width / std::max(texture.size().width, texture.size().height));
    // With fades of 0.1 and 0.4, a particle has half its opacity at 0.05 of its life and again at
    // 0.8.
    const float alpha = recipe_.opacity * ramp(lived, recipe_.fadeIn) * ramp(1 - lived, recipe_.fadeOut);
    renderer.draw(texture, emitter * own, {-size.centre(), size}, tint * Tint::of(particle.color, alpha),
                  Renderer::kWhole, recipe_.additive ? Renderer::Blend::Add : Renderer::Blend::Over);
}

}  // namespace engine
