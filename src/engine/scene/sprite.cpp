/*
 * Both other setters go through setTexture, which resizes the node to the texture; draw then fills
 * the node's current size.
 */
#include "engine/scene/sprite.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void Sprite::setPicture(std::string_view picture) {
    setTexture(Engine::current().textures().get(picture));
    // Set last, so the requested name wins over the texture's own file.
    picture_ = picture;
}

void Sprite::setImage(const Image& image) { setTexture(std::make_shared<Texture>(image)); }

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    setSize(texture_ ? texture_->size() : Size{});
    if (texture_ && !texture_->file().empty()) picture_ = texture_->file();
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    if (!texture_) return;
    // Maps x to width - x, before toWorld: at width 100, 30 becomes 70.
    const Transform mirror{{-1, 0}, {0, 1}, {size().width, 0}};
    renderer.draw(*texture_, flipped_ ? toWorld * mirror : toWorld, {{}, size()}, tint);
}

}  // namespace engine
