/*
 * Moves a row of pages sideways so that the current one fills the screen. Touches go through
 * `ToolView` first, so a tool takes precedence over the arrows, the fold button and the
 * background. Arrows and swipes change the page in `turnPage`, which hands over to `initPage` to
 * move the row, redraw the dots and report a new page.
 */
#include "game/framework/move_tool_view.h"

#include "engine/actions/actions.h"
#include "game/core/sound_manager.h"

namespace game {

void MoveToolView::initPage(bool quick, bool animated) {
    Node& row = ui().part("tool");
    const Vec2 place{rowX(currentPage_), 0};
    if (animated) {
        // The slow sweep starts at the last page and takes 0.4 seconds a page, so 1.2 seconds for
        // three; the quick move starts from wherever the row stands.
        if (!quick) row.setX(rowX(maxPage_));
        row.stopAllActions();
        row.run(moveTo(quick ? 0.2f : static_cast<float>(maxPage_) * 0.4f, place));
    } else {
        row.setPosition(place);
    }
    // The row is up again, so the fold button has to say so.
    if (!toolEnabled_) {
        toolEnabled_ = true;
        if (Node* fold = ui().child("up")) fold->run(rotateTo(0.2f, 180));
    }
    drawPageDots();
    // `decodePage` hears of a page only when it differs from the last one reported. As both start
    // at 1, opening on page 1 reports nothing.
    if (lastPage_ == currentPage_) return;
    lastPage_ = currentPage_;
    decodePage();
}

void MoveToolView::drawPageDots() {
    if (!pageDotNode_) {
        pageDotNode_ = ui().add();
        pageDotNode_->setName("_pageNode");
    }
    pageDotNode_->removeAllChildren();
    for (int page = 1; page <= maxPage_; ++page) {
        auto& dot =
            pageDotNode_->add<Sprite>(page == currentPage_ ? "common/page_c.png" : "common/page_n.png");
        dot.setName("__sp");
        // Counts dots from the middle of the row: -1, 0, 1 for three pages, and -1.5, -0.5, 0.5,
        // 1.5 for four.
        const float fromMiddle = static_cast<float>(2 * page - 1 - maxPage_) / 2;
        dot.setPosition(
            {kScreenDesign.width / 2 + fromMiddle * 1.5f * dot.size().width, dot.size().height / 2});
    }
}

// A step of 0 or past either end keeps the page but still runs `initPage`, which brings a
// half-dragged row back into place.
void MoveToolView::turnPage(int by) {
    const int page = currentPage_ + by;
    if (page >= 1 && page <= maxPage_ && by != 0) {
        currentPage_ = page;
        if (Node* left = ui().child("left")) left->setVisible(page > 1);
        if (Node* right = ui().child("right")) right->setVisible(page < maxPage_);
    }
    initPage(true, true);
}

bool MoveToolView::onTouchBegan(const Touch& touch) {
    if (ToolView::onTouchBegan(touch)) return true;
    const Node* hit = pickClickNode(touch, {"left", "right", "up", "bg"});
    if (!hit) return false;
    foldTouched_ = hit->name() == "up";
    if (foldTouched_ || hit->name() == "bg") return true;
    // An arrow turns the page at once, and lets the touch go on to the views below.
    SoundManager::getInstance().playEffect("jiantou.mp3");
    setClickNode(nullptr);
    turnPage(hit->name() == "left" ? -1 : 1);
    return false;
}

void MoveToolView::onTouchMoved(const Touch& touch) {
    // Read before the base call, because that clears the click node when a tool's drag begins.
    const bool wasPanning = getClickNode() && !foldTouched_;
    ToolView::onTouchMoved(touch);
    if (!wasPanning) return;
    // A tool has come off the panel.
    if (!getClickNode()) return initPage(true, true);
    // The finger's travel is divided by the scale of the scene: 100 at scale 0.5 shifts the row by
    // 200.
    ui().part("tool").setX(rowX(currentPage_) + (touch.location.x - touch.start.x) / ui().scale().x);
}

void MoveToolView::onTouchEnded(const Touch& touch) {
    ToolView::onTouchEnded(touch);
    const bool folding = foldTouched_;
    foldTouched_ = false;
    if (!getClickNode()) return;
    if (folding) return setToolEnable(!toolEnabled_, false);
    const float travel = touch.location.x - touch.start.x;
    // More than a seventh of the window counts as a swipe, so over 200 in a window 1400 wide.
    // Moving right goes back a page.
    const bool swiped = std::abs(travel) > windowSize().width / 7;
    const int direction = travel > 0 ? -1 : 1;
    turnPage(swiped ? direction : 0);
}

void MoveToolView::setToolEnable(bool enable, bool force) {
    if (enable == toolEnabled_ && !force) return;
    toolEnabled_ = enable;
    Node& row = ui().part("tool");
    row.stopAllActions();
    row.run(moveTo(1, {rowX(currentPage_), enable ? 0.0f : -300.0f}));
    if (Node* fold = ui().child("up")) fold->run(rotateTo(0.2f, enable ? 180 : 0));
}

}  // namespace game
