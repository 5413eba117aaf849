/*
 * Draws given nodes into a texture owned by an inner sprite, which then shows it or has its pixels
 * read back for saving.
 */
#include "engine/render/render_texture.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {

RenderTexture::RenderTexture(Size size)
    : sprite_(make<Sprite>(
          std::make_shared<Texture>(static_cast<int>(size.width), static_cast<int>(size.height)))) {}

void RenderTexture::capture(const std::vector<Node*>& nodes) {
    Renderer& renderer = Engine::current().renderer();
    // The picture cannot be drawn into itself.
    sprite_->setVisible(false);
    renderer.drawInto(*sprite_->texture(), {}, [&] {
        // Each node is visited with its parent's map, as in a normal pass down the tree, so it
        // lands where it stands in the world.
        for (Node* node : nodes)
            node->visit(renderer, node->parent() ? node->parent()->toWorld() : Transform{}, {});
    });
    sprite_->setVisible(true);
}

Image RenderTexture::toImage() const { return Engine::current().renderer().read(*sprite_->texture()); }

std::error_code RenderTexture::printSaveToFile(const std::filesystem::path& path,
                                               std::chrono::milliseconds patience) const {
    std::optional<std::string> png = toImage().encodePng();
    // An empty picture or a failed encoding ends here, before the file writer is asked for
    // anything.
    if (!png) return std::make_error_code(std::errc::invalid_argument);
    return Engine::current().newFiles().write(path, std::move(*png), patience);
}

void RenderTexture::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    sprite_->visit(renderer, toWorld, tint);
}

}  // namespace engine
