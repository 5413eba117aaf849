#pragma once

#include "engine/widgets/loading_bar.h"

namespace engine {

/// A track, which is the sprite's own picture, with a knob that the finger moves from 0 to 100 percent.
class Slider : public Sprite {
public:
    void init() override;

    /// The picture that fills the track up to the knob, and the knob's.
    void setParts(std::string_view fill, std::string_view knob);
    int percent() const { return percent_; }
    void setPercent(int percent);
    /// Called when the finger has changed the percentage.
    void setOnChange(std::function<void(int percent)> onChange) { onChange_ = std::move(onChange); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    std::shared_ptr<LoadingBar> fill_ = make<LoadingBar>();
    std::shared_ptr<Sprite> knob_ = make<Sprite>();
    std::function<void(int)> onChange_;
    int percent_ = 0;
};

}  // namespace engine
