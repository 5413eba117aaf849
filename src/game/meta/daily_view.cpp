/*
 * Copies the state of DailyManager onto the loaded card and then animates the newest stamp; it
 * only reads the days and stamps none itself.
 */
#include "game/meta/daily_view.h"

#include "engine/actions/actions.h"
#include "game/core/game_helper.h"
#include "game/meta/daily_manager.h"

namespace game {

void DailyView::onRun() {
    addGrayLayer();
    loadUI("daily/daily.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    initFlag();
}

void DailyView::initFlag() {
    const Node& card = ui().part("daily");
    Node* latestStamp = nullptr;
    for (const DAILY_TYPE& day : DailyManager::getInstance().days()) {
        Node* stamp = GameHelper::getChildFromNodeByNameAndTag(&card, "flag", day.day);
        if (!stamp) continue;
        stamp->setVisible(day.open);
        // The days are listed in ascending order, so the last open one wins: with 1 to 3 stamped,
        // this ends on the flag tagged 3.
        if (day.open) latestStamp = stamp;
    }
    for (Node* cell : card.children()) {
        if (cell->name() != "daily") continue;
        // Cells and flags are matched by tag. Without a stamp, no cell counts as today and all
        // show their plain look.
        const bool isToday = latestStamp && cell->tag() == latestStamp->tag();
        cell->part("day").setVisible(!isToday);
        cell->part("today").setVisible(isToday);
    }
    if (!latestStamp) return;
    latestStamp->setScale(0);
    latestStamp->setOpacity(0);
    latestStamp->run(sequence(delay(0.5f), together(scaleTo(0.3f, 1), fadeIn(0.3f))));
}

bool DailyView::onTouchBegan(const Touch& touch) {
    pickClickNode(touch, {"daily/close"});
    return true;
}

void DailyView::onTouchEnded(const Touch& /*touch*/) {
    if (getClickNode()) removeFromParent();
}

}  // namespace game
