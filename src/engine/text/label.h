#pragma once

#include <map>

#include "engine/scene/node.h"
#include "engine/text/typesetter.h"

namespace engine {

class Texture;

enum class VerticalAlign { Top, Center, Bottom };

/// Text in any script. Its anchor starts at its centre.
///
/// With no size set it is as large as its text. With a width it wraps, and is as tall as its lines. With a
/// width and a height the letters also shrink until the text fits.
class Label : public Node {
public:
    explicit Label(std::string text = {}, const TextStyle& style = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// For a text that is typed out: while the label shows a beginning of `whole`, the letters keep the size
    /// and the lines the place that they will have at the end.
    void reserveFor(std::string whole);
    const TextStyle& style() const { return style_; }
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign align) { verticalAlign_ = align; }

    Size size() const override;
    void setSize(Size size) override;
    /// The size as it was set; 0 where it follows the text.
    Size fixedSize() const { return Node::size(); }
    /// The size of the letters after shrinking.
    float fittedFontSize() const { return fit().fontSize; }
    int missingGlyphs() const { return typeset().missingGlyphs(); }

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    struct Fit {
        float fontSize;
        float height;
    };

    const Fit& fit() const;
    const TypesetText& typeset() const;
    TypesetText typesetAt(std::string_view text, float fontSize) const;
    void forgetLayout();
    void followZoom(float zoom);
    /// The y of the first line's top.
    float textTop() const;

    std::string text_;
    std::string reserved_;
    TextStyle style_;
    VerticalAlign verticalAlign_ = VerticalAlign::Center;
    mutable std::optional<Fit> fit_;
    mutable std::optional<TypesetText> typeset_;
    /// The text is painted in horizontal strips, and only those in sight are kept.
    std::map<int, std::shared_ptr<Texture>> strips_;
    float paintedZoom_ = 0;
    float lastZoom_ = 0;
};

}  // namespace engine
