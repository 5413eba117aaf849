#pragma once

#include "engine/particles/particle_recipe.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

/// Emits particles from the node's position. Once the last one is gone it costs nothing.
class ParticleSystem : public Node {
public:
    static constexpr float kEndless = -1;

    explicit ParticleSystem(ParticleRecipe recipe = {});
    explicit ParticleSystem(std::string_view file);
    void init() override { setUpdating(true); }

    /// The resource that it was made from.
    const std::string& file() const { return file_; }
    /// Seconds of emission, counted from the start.
    void setDuration(float seconds);
    void setRemovesItself(bool removes) { removesItself_ = removes; }
    size_t count() const { return particles_.size(); }
    bool isFinished() const { return !isUpdating(); }

    void update(float seconds) override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    struct Particle {
        /// Where the emitter was, in the world.
        Vec2 birthplace;
        /// From there, in the emitter's units.
        Vec2 offset;
        Vec2 speed;
        float age;
        float life;
        float size;
        float rotation;
        float spin;
        float sway;
        float flutter;
        float phase;
        size_t texture;
        Color color;
    };

    void emit(float seconds);
    Particle newParticle(Vec2 birthplace) const;
    void drawParticle(Renderer& renderer, const Particle& particle, const Transform& toWorld,
                      const Tint& tint) const;
    bool isEmitting() const { return recipe_.duration < 0 || elapsed_ < recipe_.duration; }

    ParticleRecipe recipe_;
    std::string file_;
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    /// Particles that are due but not yet born.
    float due_ = 0;
    bool removesItself_ = false;
};

}  // namespace engine
