#pragma once

#include "engine/widgets/scroll_view.h"

namespace engine {

/// A scroll view of cells in one column, from the top, or in one row, from the left.
class TableView : public ScrollView {
public:
    /// Provides the cells and hears what happens to them. It must outlive the table.
    class Source {
    public:
        virtual ~Source() = default;
        virtual size_t numberOfCellsInTableView() const = 0;
        virtual Size tableCellSizeForIndex(size_t index) const = 0;
        /// What goes into the middle of a cell.
        virtual std::shared_ptr<Node> tableCellAtIndex(size_t index) = 0;
        virtual void tableCellTouched(size_t index, const Touch& touch) = 0;
    };

    TableView(Source& source, Size viewSize, Direction direction)
        : ScrollView(viewSize, direction), source_(source) {}

    /// Builds the cells anew and shows the first.
    void reloadData();
    /// The cell that the finger came down on, until the finger has begun to scroll.
    std::optional<size_t> touchedCell() const { return touchedCell_; }
    void forgetTouchedCell() { touchedCell_.reset(); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    Source& source_;
    std::optional<size_t> touchedCell_;
};

}  // namespace engine
