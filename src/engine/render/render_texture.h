#pragma once

#include "engine/render/image.h"
#include "engine/scene/sprite.h"

namespace engine {

/// A picture that nodes are drawn into, at any time. Its inner sprite shows it, centred on the node's
/// position.
class RenderTexture : public Node {
public:
    /// The size is cut to whole pixels.
    explicit RenderTexture(Size size);

    /// Clears the picture and draws these nodes in order, each where it stands in the window.
    void capture(const std::vector<Node*>& nodes);
    Sprite& sprite() const { return *sprite_; }
    Image toImage() const;
    /// Writes a PNG with alpha to a new file at a full path, which follows no link and writes over nothing,
    /// off the main thread, and waits for it at most `patience` (see `NewFileWriter::write`).
    std::error_code printSaveToFile(const std::filesystem::path& path,
                                    std::chrono::milliseconds patience) const;

protected:
    void draw(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
