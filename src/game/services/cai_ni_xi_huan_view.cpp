#include "game/services/cai_ni_xi_huan_view.h"

#include "game/services/app_view.h"

namespace game {
namespace {

constexpr int kWaitTag = 1202;

}  // namespace

void CaiNiXiHuanView::onRun() {
    loadDialog("apps/app_zhanshi_shu.csb", "bg/kuang_root", {"bg/btn_more", "bg/btn_close"});
    spinner_ = showWaiting(slots());
    waitForLists(kWaitTag);
}

void CaiNiXiHuanView::addIcon(Node& slot, int index) {
    slot.setVisible(true);
    nameSlot(slot, list().apps[index]);
    if (waitsForIcon(list(), index, 0.01f, [this, &slot, index] { addIcon(slot, index); })) {
        return moveSpinner(*spinner_, slot);
    }
    spinner_->setVisible(false);
    addIconSprite(slot, list().apps[index]);
    PromotionDialog::addIcon();
}

void CaiNiXiHuanView::onButton(const std::string& name) {
    if (name == "btn_close") slideOut(Side::Right);
    if (name == "btn_more") AppView::open();
}

}  // namespace game
