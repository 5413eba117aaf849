/*
 * Lays text out when it is first asked for and draws it from textures painted at the screen's
 * zoom. The font size is fitted first, the text is typeset at that size, and strips are painted
 * from the result; each stage is cached, and a setter that changes its input drops it along with
 * those that follow.
 */
#include "engine/text/label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kStripRows = 512;
constexpr float kLeastFontSize = 8;
constexpr float kShrinkStep = 0.93f;

int roundedUp(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

Label::Label(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {
    setAnchor(kCentre);
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // With "Hello" reserved, "Hel" keeps the fit found for the whole text, while "Help" ends the
    // reservation and is fitted anew.
    if (!reserved_.starts_with(text_)) reserved_.clear();
    if (reserved_.empty()) fit_.reset();
    typeset_.reset();
    strips_.clear();
}

void Label::reserveFor(std::string whole) {
    reserved_ = std::move(whole);
    forgetLayout();
}

void Label::setSize(Size size) {
    Node::setSize(size);
    forgetLayout();
}

void Label::forgetLayout() {
    fit_.reset();
    typeset_.reset();
    strips_.clear();
}

Size Label::size() const { return fixedSize().empty() ? typeset().size() : fixedSize(); }

TypesetText Label::typesetAt(std::string_view text, float fontSize) const {
    TextStyle style = style_;
    style.fontSize = fontSize;
    return {text, style, fixedSize().width, Engine::current().language().code};
}

const Label::Fit& Label::fit() const {
    if (fixedSize().empty()) return fit_.emplace(Fit{style_.fontSize, 0});
    for (float fontSize = style_.fontSize; !fit_; fontSize *= kShrinkStep) {
        const TypesetText trial = typesetAt(reserved_.empty() ? text_ : reserved_, fontSize);
        const bool fits = trial.size().height <= fixedSize().height && !trial.cutsWords();
        if (fits || fontSize <= kLeastFontSize) fit_ = {fontSize, trial.size().height};
    }
    return *fit_;
}

const TypesetText& Label::typeset() const {
    if (!typeset_) typeset_ = typesetAt(text_, fit().fontSize);
    return *typeset_;
}

float Label::textTop() const {
    if (fixedSize().empty() || verticalAlign_ == VerticalAlign::Top) return size().height;
    // Here y grows upwards: text 60 high in a box 100 high has its top at 80 when centred, at 60
    // when at the bottom. The fit's height is that of the reserved text, so typing moves no line.
    return verticalAlign_ == VerticalAlign::Center ? (size().height + fit().height) / 2 : fit().height;
}

void Label::followZoom(float zoom) {
    // A label that is growing is painted ahead of its size, and exactly once it has come to rest.
    constexpr float kMostBlur = 1.15f;
    constexpr float kAhead = 1.5f;
    const bool resting = paintedZoom_ == 0 || zoom == lastZoom_;
    lastZoom_ = zoom;
    // Painted at 1, a growing label is repainted once past 1.15, at 1.5 times its zoom then; the
    // first draw that finds the zoom unchanged paints it exactly.
    const bool repaint =
        resting ? std::abs(zoom - paintedZoom_) > zoom / 1000 : zoom > paintedZoom_ * kMostBlur;
    if (!repaint) return;
    paintedZoom_ = resting ? zoom : zoom * kAhead;
    strips_.clear();
}

void Label::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    if (text_.empty()) return;
    const TypesetText& text = typeset();
    // Room for outlines, and for marks that reach beyond their line.
    const float margin = style_.outlineWidth + fit().fontSize / 3;
    const Size padded{text.size().width + 2 * margin, text.size().height + 2 * margin};
    const Transform toPixels = renderer.worldToPixels() * toWorld;
    // Half the greatest side leaves room for painting 1.5 times ahead. The inner max keeps the
    // upper bound from falling below the lower, which std::clamp requires.
    followZoom(std::clamp(toPixels.zoom(), 0.01f, std::max(0.01f, Image::kMostSide / 2.0f / padded.width)));

    // From the painted pixels to the world, shifted onto whole pixels of the screen so that the text is
    // sharp.
    const float zoom = paintedZoom_;
    Transform painted = toPixels * Transform{{1 / zoom, 0}, {0, 1 / zoom}, {0, textTop()}};
    painted.origin = {std::round(painted.origin.x), std::round(painted.origin.y)};
    painted = renderer.worldToPixels().inverse() * painted;

    const int edge = roundedUp(margin * zoom);
    const int rows = roundedUp(padded.height * zoom);
    const Rect inSight = renderer.visibleWorld();
    for (int row = 0; row < rows; row += kStripRows) {
        const PixelBox pixels{-edge, row - edge, roundedUp(padded.width * zoom),
                              std::min(kStripRows, rows - row)};
        // Pixel rows count downwards from the text's top, the box upwards: 512 rows from -10 span
        // -502 to 10.
        const Rect box{{static_cast<float>(pixels.x), static_cast<float>(-pixels.y - pixels.height)},
                       {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}};
        if (!painted.apply(box).intersects(inSight)) {
            strips_.erase(row);
            continue;
        }
        auto& strip = strips_[row];
        if (!strip)
            strip = std::make_shared<Texture>(text.paint(pixels, zoom), Texture::Alpha::Premultiplied);
        renderer.draw(*strip, painted, box, tint);
    }
}

}  // namespace engine
