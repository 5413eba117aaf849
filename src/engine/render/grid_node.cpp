/*
 * Draws its children as usual while progress_ is 0, and otherwise as shrinking tiles cut from a
 * picture of them. The action from fadeOutTiles sets the grid and moves progress_. The first
 * drawTree to find it changed takes the picture, and drawTile works out from progress_ how much of
 * each tile is left.
 */
#include "engine/render/grid_node.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {

Action GridNode::fadeOutTiles(float seconds, int columns, int rows) {
    return tween(seconds, {}, [=](Node& node) {
        auto& grid = dynamic_cast<GridNode&>(node);
        grid.columns_ = columns;
        grid.rows_ = rows;
        return [&grid](float progress) { grid.progress_ = progress; };
    });
}

void GridNode::drawTree(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    if (progress_ == 0) return Node::drawTree(renderer, toWorld, tint);
    // Taken once, so later changes to the children do not show. The picture already holds toWorld
    // and tint, which is why drawTile applies neither.
    if (!still_) {
        const Size window = Engine::current().windowSize();
        still_ = std::make_shared<Texture>(static_cast<int>(window.width), static_cast<int>(window.height));
        renderer.drawInto(*still_, {}, [&] { Node::drawTree(renderer, toWorld, tint); });
    }
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) drawTile(renderer, column, row);
    }
}

void GridNode::drawTile(Renderer& renderer, int column, int row) const {
    // The share of the whole time that one tile takes to go.
    constexpr float kTileTime = 0.35f;
    // The largest sum of column and row, but at least 1, so that a single tile does not divide by
    // 0.
    const int last = std::max(1, columns_ + rows_ - 2);
    // When the tile starts to go: on a 4 by 3 grid, column 3 of row 2 starts at 0, and column 0 of
    // row 0 at 0.65, to end just at 1.
    const float turn = static_cast<float>(last - column - row) / static_cast<float>(last) * (1 - kTileTime);
    const float left = 1 - std::clamp((progress_ - turn) / kTileTime, 0.0f, 1.0f);
    if (left <= 0) return;
    const Vec2 share{1 / static_cast<float>(columns_), 1 / static_cast<float>(rows_)};
    const Rect source{share * Vec2{static_cast<float>(column), static_cast<float>(row)}, {share.x, share.y}};
    const Size tile = still_->size() * share * left;
    const Vec2 centre = still_->size().at(source.centre());
    renderer.draw(*still_, {}, {centre - tile.centre(), tile}, Tint{}.faded(std::sqrt(left)), source);
}

}  // namespace engine
