/*
 * Shows item views as the cells of a table and sorts each touch into one of three uses: a button
 * press, a scroll or an item pulled out. `onTouchBegan` decides on the button, and
 * `buttonTouched_` then keeps the rest of that touch from the table. Otherwise moves go to the
 * table until `pullsOut` agrees, and from then on the drop node sends them to the inherited drag
 * methods.
 */
#include "game/framework/game_list_view.h"

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/collection_manager.h"
#include "game/services/reward_video_manager.h"

namespace game {
namespace {

constexpr float kSlideSeconds = 0.5f;

// An item without an "icon" child never counts as used up.
bool isUsedUp(const Node& item) { return item.child("icon") && item.child("icon")->opacity() == 0; }

}  // namespace

void GameListView::addIconView(Icons icons, LIST_DIRECTION direction) {
    if (tableView_) tableView_->removeFromParent();
    iconViews_ = std::move(icons);
    listDirection_ = direction;
    tableView_ = area().add<TableView>(
        *this, area().size(),
        isVertical() ? TableView::Direction::Vertical : TableView::Direction::Horizontal);
    tableView_->reloadData();
}

// A cell spans the area across the list and is at least `kLeastCell` long. Before there is a table
// the item's own size is returned, and an index past the end gives an empty size.
Size GameListView::getIconSize(size_t index) const {
    if (index >= iconViews_.size()) return {};
    const Size own = iconViews_[index]->size();
    if (!tableView_) return own;
    return isVertical() ? Size{area().size().width, std::max(kLeastCell, own.height)}
                        : Size{std::max(kLeastCell, own.width), area().size().height};
}

void GameListView::setListVisible(bool visible) {
    if (!tableView_) return;
    hidden_ = !visible;
    // One background's width to the right, or its height downwards: 300 wide at a scale of 0.5
    // gives an x of 150.
    const Vec2 away = (ui().part("bg").size() * ui().scale()).at(isVertical() ? Vec2{1, 0} : Vec2{0, -1});
    ui().stopAllActions();
    // Ends a slide still under way; a fold left running would hide the panel after it was shown
    // again.
    stopAllActions();
    if (!visible) return run(sequence(delay(0.1f), moveTo(kSlideSeconds, away), hide()));
    setVisible(true);
    // Only the first showing jumps to the folded place. Later ones start from wherever the panel
    // is, so a fold can be reversed halfway.
    if (!slidIn_) setPosition(away);
    slidIn_ = true;
    run(moveTo(kSlideSeconds, {}));
}

void GameListView::slideThrough(bool towardsLeast) {
    if (!tableView_) return;
    TableView& table = *tableView_;
    table.reloadData();
    table.setOffset(towardsLeast ? table.maxOffset() : table.minOffset());
    table.slideTo(towardsLeast ? table.minOffset() : table.maxOffset(), kSlideSeconds);
}

// A vertical list starts at its least offset and a horizontal one at its greatest, so the
// direction decides which way to slide.
void GameListView::playEndSlideStart() { slideThrough(isVertical()); }

void GameListView::playStartSlideEnd() { slideThrough(!isVertical()); }

bool GameListView::pressButton(const Touch& touch) {
    if (Node* ok = ui().child("btn_ok"); getIsClickButton(ok, touch.location)) {
        dismissOk(*ok, "duigou.mp3");
        setListVisible(false);
        tellParent("game_listview_btn_ok");
        return true;
    }
    const Node* button = pickClickNode(touch, {"up", "top", "bottom"});
    if (!button) return false;
    if (button->name() == "up") {
        setListVisible(hidden_);
    } else if (tableView_) {
        tableView_->slideTo(button->name() == "top" ? tableView_->minOffset() : tableView_->maxOffset(),
                            kSlideSeconds);
    }
    return true;
}

bool GameListView::onTouchBegan(const Touch& touch) {
    buttonTouched_ = pressButton(touch);
    if (buttonTouched_) return true;
    if (!tableView_ || !tableView_->onTouchBegan(touch)) return false;
    if (const auto cell = tableView_->touchedCell()) setClickNode(iconViews_[*cell].get());
    return true;
}

bool GameListView::pullsOut(const Touch& touch) const {
    const auto* item = dynamic_cast<ListIconView*>(getClickNode());
    const Vec2 travel = touch.location - touch.start;
    // Only travel across the scrolling direction pulls an item out, so scrolling stays possible.
    // At a layout scale of 0.5 it takes more than 30 units.
    return getIsDroped() && item && !isUsedUp(*item) && item->getIconNum() >= 0 &&
           std::abs(isVertical() ? travel.x : travel.y) > 60 * ui().scale().x && !isLocked(*item);
}

void GameListView::onTouchMoved(const Touch& touch) {
    if (buttonTouched_) return;
    if (getDropNode()) return onListDropMoved(touch);
    if (!pullsOut(touch)) return tableView_->onTouchMoved(touch);
    // The cell is forgotten before the table's touch is ended, so that pulling an item out does
    // not count as a tap on it.
    tableView_->forgetTouchedCell();
    tableView_->onTouchEnded(touch);
    onListDropBegan(touch);
}

void GameListView::onTouchEnded(const Touch& touch) {
    if (buttonTouched_) return;
    if (getDropNode()) return onListDropEnded(touch);
    tableView_->onTouchEnded(touch);
}

void GameListView::tableCellTouched(size_t index, const Touch& touch) {
    if (index >= iconViews_.size()) return;
    // Copies the shared pointer, which keeps the item alive through the calls below even if the
    // list is replaced.
    const auto item = iconViews_[index];
    if (isUsedUp(*item)) return;
    if (isLocked(*item)) return RewardVideoManager::getInstance().onClickIconLock(*item);
    CollectionManager::getInstance().openCollect();
    item->onClick(touch.location);
    item->onClick();
    SoundManager::getInstance().playClickToolDouDou();
    EffectManager::playToFlatToInit(*item, {1, 1});
    for (const auto& other : iconViews_) other->onClickEffect(other == item);
}

}  // namespace game
