#pragma once

#include <map>

#include "engine/scene/node.h"

namespace engine {

class Texture;

/// One line of drawn characters, such as a score. Its anchor starts at its centre.
class BitmapLabel : public Node {
public:
    BitmapLabel() { setAnchor(kCentre); }
    /// The font is a resource with a line "character picture" for each glyph.
    BitmapLabel(std::string_view font, std::string text);

    const std::string& text() const { return text_; }
    /// Characters that the font lacks are left out.
    void setText(std::string text);

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    std::map<std::string, std::string> pictures_;
    std::string text_;
    std::vector<std::shared_ptr<Texture>> glyphs_;
};

}  // namespace engine
