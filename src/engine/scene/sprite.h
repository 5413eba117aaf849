#pragma once

#include "engine/scene/node.h"

namespace engine {

class Image;
class Texture;

/// A node that shows a picture. Its anchor starts at its centre.
class Sprite : public Node {
public:
    Sprite() { setAnchor(kCentre); }
    explicit Sprite(std::string_view picture) : Sprite() { setPicture(picture); }
    explicit Sprite(std::shared_ptr<Texture> texture) : Sprite() { setTexture(std::move(texture)); }

    /// Shows a picture resource and takes its size.
    void setPicture(std::string_view picture);
    /// The resource that was set last. It is remembered while a painted version of it is shown.
    const std::string& picture() const { return picture_; }
    /// Shows a copy of an image that belongs to this sprite alone, and takes its size.
    void setImage(const Image& image);
    /// Shows a texture, or nothing, and takes its size.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Mirrors the picture left to right; the children stay as they are.
    void setFlipped(bool flipped) { flipped_ = flipped; }
    bool isFlipped() const { return flipped_; }

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;
    Texture* shownPicture() const override { return texture_.get(); }

private:
    std::string picture_;
    std::shared_ptr<Texture> texture_;
    bool flipped_ = false;
};

}  // namespace engine
