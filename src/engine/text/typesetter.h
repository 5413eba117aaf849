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

}  // namespace engine
