/*
 * Shows a share of a picture by cutting the texture's source and the target box alike, so the
 * picture is revealed rather than squeezed.
 */
#include "engine/widgets/loading_bar.h"

#include "engine/render/renderer.h"

namespace engine {

// Written so that NaN fails the comparison and becomes 0.
void LoadingBar::setPercent(float percent) { percent_ = percent > 0 ? std::fmin(percent, 100.0f) : 0; }

void LoadingBar::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    if (!texture()) return;
    const float share = percent_ / 100;
    const Rect source{{grows_ == Grows::Right ? 0 : 1 - share, 0}, {share, 1}};
    renderer.draw(*texture(), toWorld, {size().at(source.origin), size() * Vec2{share, 1}}, tint, source);
}

}  // namespace engine
