/*
 * Lays the source's cells out in the scroll view's content and reports taps on them by index. A
 * touch marks a cell when it begins, loses it by travelling too far, and reaches the source at its
 * end if the mark is still there.
 */
#include "engine/widgets/table_view.h"

#include <utility>

namespace engine {

void TableView::reloadData() {
    const bool vertical = direction() == Direction::Vertical;
    for (Node* cell : content().children()) cell->detach();
    float length = 0;
    for (size_t index = 0; index < source_.numberOfCellsInTableView(); ++index) {
        Node& cell = content().add();
        cell.setSize(source_.tableCellSizeForIndex(index));
        cell.addChild(source_.tableCellAtIndex(index)).setPosition(cell.size().centre());
        // Vertical cells are stacked below zero first, since the total height is not known yet.
        // Two cells of 50 get -50 and -100, then move up by 100 to 50 and 0.
        cell.setPosition(vertical ? Vec2{0, -length - cell.size().height} : Vec2{length, 0});
        length += vertical ? cell.size().height : cell.size().width;
    }
    if (vertical) {
        for (Node* cell : content().children()) cell->setY(cell->position().y + length);
    }
    setContentSize(vertical ? Size{size().width, length} : Size{length, size().height});
    setOffset({0, minOffset().y});
}

bool TableView::onTouchBegan(const Touch& touch) {
    touchedCell_.reset();
    if (!ScrollView::onTouchBegan(touch)) return false;
    const auto cells = content().children();
    for (size_t index = 0; index < cells.size(); ++index) {
        if (cells[index]->worldBox().contains(touch.location)) touchedCell_ = index;
    }
    return true;
}

void TableView::onTouchMoved(const Touch& touch) {
    constexpr float kMostTapTravel = 12;
    // The mark does not come back when the finger returns to where it started.
    if ((fromWorld(touch.location) - fromWorld(touch.start)).length() > kMostTapTravel) touchedCell_.reset();
    ScrollView::onTouchMoved(touch);
}

void TableView::onTouchEnded(const Touch& touch) {
    ScrollView::onTouchEnded(touch);
    // The mark is cleared before the source is called, so the handler already finds no touched
    // cell.
    if (const auto cell = std::exchange(touchedCell_, std::nullopt)) source_.tableCellTouched(*cell, touch);
}

}  // namespace engine
