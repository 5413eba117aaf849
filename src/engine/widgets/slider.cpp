/*
 * Maps the finger's place along the track to a whole percentage and draws the track, the fill and
 * the knob from it. The fill and the knob are not children: draw() places and visits them itself,
 * so a change of percentage shows at the next draw.
 */
#include "engine/widgets/slider.h"

#include <algorithm>

namespace engine {

void Slider::init() { listenToTouches(); }

void Slider::setParts(std::string_view fill, std::string_view knob) {
    if (!fill.empty()) fill_->setPicture(fill);
    if (!knob.empty()) knob_->setPicture(knob);
}

void Slider::setPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

bool Slider::onTouchBegan(const Touch& touch) {
    // The whole way of the knob takes the touch, not only the thin track.
    const Size reach{size().width + knob_->size().width, std::max(size().height, knob_->size().height)};
    // With a track of 200 by 10 and a knob of 40 by 40, x from -20 to 220 counts.
    if (!isShown() || !Rect{size().centre() - reach.centre(), reach}.contains(fromWorld(touch.location)))
        return false;
    onTouchMoved(touch);
    return true;
}

void Slider::onTouchMoved(const Touch& touch) {
    // A track without a size would make the division below meaningless.
    if (size().empty()) return;
    const int before = percent_;
    setPercent(static_cast<int>(
        std::lround(std::clamp(fromWorld(touch.location).x / size().width, 0.0f, 1.0f) * 100)));
    if (percent_ != before && onChange_) onChange_(percent_);
}

void Slider::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    Sprite::draw(renderer, toWorld, tint);
    fill_->setPercent(static_cast<float>(percent_));
    fill_->setPosition(size().centre());
    fill_->visit(renderer, toWorld, tint);
    knob_->setPosition(size().at({static_cast<float>(percent_) / 100, 0.5f}));
    knob_->visit(renderer, toWorld, tint);
}

}  // namespace engine
