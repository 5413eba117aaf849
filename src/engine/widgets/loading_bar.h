#pragma once

#include "engine/scene/sprite.h"

namespace engine {

/// A picture of which only a percentage is shown.
class LoadingBar : public Sprite {
public:
    enum class Grows { Right, Left };

    using Sprite::Sprite;

    float percent() const { return percent_; }
    /// Kept within 0 to 100.
    void setPercent(float percent);
    void setGrows(Grows grows) { grows_ = grows; }

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    float percent_ = 100;
    Grows grows_ = Grows::Right;
};

}  // namespace engine
