#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

/// Start is the left for most scripts and the right for Arabic.
enum class Align { Start, Center, End };

struct TextStyle {
    float fontSize = 24;
    bool bold = false;
    Align align = Align::Center;
    Color color;
    Color outline;
    float outlineWidth = 0;
    /// Distance between the lines of a paragraph, as a share of the font's own; 0 keeps the font's.
    float lineSpacing = 0;
    /// Room left after each line break of the text, in font sizes.
    float paragraphGap = 0;
};

/// A text shaped and broken into lines. It is never read as markup, and may be of any length.
class TypesetText {
public:
    /// A width of 0 breaks only where the text does.
    TypesetText(std::string_view text, const TextStyle& style, float width, std::string language);

    /// The box of the lines: as wide as was asked for, or as the longest line.
    Size size() const { return size_; }
    /// True when some word is wider than a line and had to be cut.
    bool cutsWords() const;
    /// Characters that no font has.
    int missingGlyphs() const { return missingGlyphs_; }
    /// Paints a box of pixels, premultiplied, with the text's top left corner at 0, 0 and enlarged by `zoom`.
    Image paint(PixelBox box, float zoom) const;

private:
    struct Paragraph {
        std::string text;
        float top;
        float height;
    };

    TextStyle style_;
    std::string language_;
    std::vector<Paragraph> paragraphs_;
    Size size_;
    int missingGlyphs_ = 0;
};

/// A piece of a longer text, to be typeset on its own.
struct TextPart {
    std::string text;
    /// The text breaks the line after it: the style's paragraph gap lies between this part and the next.
    bool endsLine = false;
};

/// Hands out a text of any length in parts that are each quick to typeset, so that it can be shown a few
/// parts a frame. Typeset with one style and width and set one under the other, with the paragraph gap after
/// each part that ends a line, the parts look exactly as the whole text does.
class TextParts {
public:
    explicit TextParts(std::string_view text);

    bool empty() const { return read_ == text_.size(); }
    /// Whole lines, together no longer than `mostBytes` unless one line alone is, where a line counts for a
    /// few bytes more than it has; or a piece of a paragraph that is too long to shape at once.
    TextPart next(size_t mostBytes);

private:
    std::string text_;
    size_t read_ = 0;
};

}  // namespace engine
