/*
 * Fills the exit dialog with up to three random apps, showing a spinner in place of each slot
 * until its icon has come or been given up. onRun prepares one spinner per slot and waits for the
 * list; addIcon then fills a slot and asks the base class for the next. The buttons slide the
 * dialog out, quit through the Java layer or open the page of apps.
 */
#include "game/services/tui_chu_view.h"

#include "engine/log/log.h"
#include "game/services/app_view.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

constexpr int kWaitTag = 1201;
constexpr int kMostApps = 3;

}  // namespace

void TuiChuView::onRun() {
    loadDialog("apps/tuichu_shu.csb", "gengduo", {"close", "tuichu", "more_apps"});
    // The spinners hang on a node of their own, placed and scaled like the slots' node, because
    // the slots are hidden and would hide their children too.
    spinners_ = ui().add();
    spinners_->setName("loading_node");
    spinners_->setPosition(slots().position());
    spinners_->setScale(slots().scale().x);
    for (Node* slot : slots().children()) {
        slot->setVisible(false);
        addSpinner(*spinners_, *slot).setTag(slot->tag());
    }
    log::debug("http tuichu_app name : {}DataManager::getInstance()->getISAPPQUEST",
               list().loaded() ? "!!!" : "");
    waitForLists(kWaitTag);
}

void TuiChuView::startFilling() {
    log::debug("http tuichu_app name AppManager::getInstance()->getIsTuiChu()");
    PromotionDialog::startFilling();
}

void TuiChuView::onEnter() {
    // A page that was opened over an earlier dialog would take this one's touches from underneath.
    for (Node* page : parent()->children()) {
        const auto& listening = page->touchListening();
        if (page == this || !listening || !listening->enabled || !listening->priority) continue;
        if (*listening->priority < TouchPriority::kExitDialog) page->listenToTouches(TouchPriority::kApps);
    }
    PromotionDialog::onEnter();
}

void TuiChuView::addIcon(Node& slot, int index) {
    if (waitsForIcon(list(), index, 0.1f, [this, &slot, index] { addIcon(slot, index); })) return;
    slot.setVisible(true);
    nameSlot(slot, list().apps[index]);
    addIconSprite(slot, list().apps[index]);
    if (Node* spinner = spinners_->childByTag(slot.tag())) spinner->removeFromParent();
    // The count already includes this slot, so the third one ends the filling.
    filledCount() < kMostApps ? PromotionDialog::addIcon() : fillEnded();
}

bool TuiChuView::isSlotHit(const Node& slot, Vec2 point) const {
    return getIsClickNode(&slot, point) || getIsClickNode(slot.child("wan"), point);
}

void TuiChuView::onButton(const std::string& name) {
    if (name == "close") slideOut(Side::Right);
    if (name == "tuichu") SDKManager::getInstance().onExit();
    if (name == "more_apps") AppView::open();
}

}  // namespace game
