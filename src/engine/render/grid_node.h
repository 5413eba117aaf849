#pragma once

#include "engine/scene/node.h"

namespace engine {

class Texture;

/// A node whose children can break up into tiles of the window.
class GridNode : public Node {
public:
    /// The tiles shrink and fade in a wave from the top right corner. To be run on a grid node.
    static Action fadeOutTiles(float seconds, int columns, int rows);

protected:
    void drawTree(Renderer& renderer, const Transform& toWorld, const Tint& tint) override;

private:
    void drawTile(Renderer& renderer, int column, int row) const;

    int columns_ = 1;
    int rows_ = 1;
    float progress_ = 0;
    /// The children as they looked when the tiles began to go.
    std::shared_ptr<Texture> still_;
};

}  // namespace engine
