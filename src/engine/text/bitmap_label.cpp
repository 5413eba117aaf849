/*
 * Turns a text into a row of textures and draws them side by side. The constructor fills the table
 * of pictures before it calls setText, which looks the glyphs up there and sets the node's size,
 * so that draw only has to place them.
 */
#include "engine/text/bitmap_label.h"

#include <algorithm>
#include <sstream>

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/render/renderer.h"

namespace engine {

BitmapLabel::BitmapLabel(std::string_view font, std::string text) : BitmapLabel() {
    std::istringstream lines(Engine::current().resources().read(font).value_or(""));
    for (std::string character, picture; lines >> character >> picture;) pictures_[character] = picture;
    setText(std::move(text));
}

void BitmapLabel::setText(std::string text) {
    text_ = std::move(text);
    glyphs_.clear();
    Size line;
    // The text advances byte by byte: "é" matches at its first byte, and its second, which begins
    // no key of a UTF-8 font, is passed over.
    for (std::string_view rest = text_; !rest.empty(); rest.remove_prefix(1)) {
        const auto glyph =
            std::ranges::find_if(pictures_, [&](const auto& entry) { return rest.starts_with(entry.first); });
        const auto texture =
            glyph == pictures_.end() ? nullptr : Engine::current().textures().get(glyph->second);
        if (!texture) continue;
        line = {line.width + texture->size().width, std::max(line.height, texture->size().height)};
        glyphs_.push_back(texture);
    }
    setSize(line);
}

void BitmapLabel::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    float x = 0;
    for (const auto& glyph : glyphs_) {
        renderer.draw(*glyph, toWorld, {{x, (size().height - glyph->size().height) / 2}, glyph->size()},
                      tint);
        x += glyph->size().width;
    }
}

}  // namespace engine
