#pragma once

#include "engine/widgets/table_view.h"
#include "game/framework/item_list_view.h"

namespace game {

enum class LIST_DIRECTION { Vertical = 1, Horizontal = 2 };

/// A list of items with two ends, scrolled by the finger. Its layout has the background "bg" and the table's
/// area "quyu", and may have "btn_ok", the fold button "up", and "top" and "bottom", which scroll to the
/// ends.
class GameListView : public ItemListView, public TableView::Source {
public:
    explicit GameListView(std::string layout = "q_csb/game_list.csb") : layout_(std::move(layout)) {}

    void addIconView(Icons icons, LIST_DIRECTION direction);
    /// Slides the panel in, or folds it away.
    void setListVisible(bool visible);
    /// Shows the table sliding from its far end to its start, or the other way.
    void playEndSlideStart();
    void playStartSlideEnd();
    Vec2 getListMinContentOffset() const { return tableView_ ? tableView_->minOffset() : Vec2{}; }
    /// The size of an item's cell.
    Size getIconSize(size_t index) const;

    size_t numberOfCellsInTableView() const override { return iconViews_.size(); }
    Size tableCellSizeForIndex(size_t index) const override { return getIconSize(index); }
    std::shared_ptr<Node> tableCellAtIndex(size_t index) override { return iconViews_.at(index); }
    void tableCellTouched(size_t index, const Touch& touch) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override { loadUI(layout_, ALIGNTYPE::Right, SCALETYPE::Fit); }
    std::optional<int> touchPriority() const override { return TouchPriority::kGameList; }

private:
    bool isVertical() const { return listDirection_ == LIST_DIRECTION::Vertical; }
    bool pressButton(const Touch& touch);
    bool pullsOut(const Touch& touch) const;
    void slideThrough(bool towardsLeast);

    std::string layout_;
    Icons iconViews_;
    Ref<TableView> tableView_;
    LIST_DIRECTION listDirection_ = LIST_DIRECTION::Vertical;
    bool buttonTouched_ = false;
    bool hidden_ = false;
    bool slidIn_ = false;
};

}  // namespace game
