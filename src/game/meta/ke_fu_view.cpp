/*
 * A button that opens a panel, and the panel itself. The panel is added and removed with the same
 * ADD_UI_TYPE::Pop, and the two must stay paired.
 */
#include "game/meta/ke_fu_view.h"

#include "game/app/layers.h"
#include "game/core/effect_manager.h"

namespace game {
namespace {

constexpr Vec2 kButtonScale{0.7f, 0.7f};

}  // namespace

void KeFuBtnView::onRun() {
    loadUI("kefu/kefu_shu_btn.csb", ALIGNTYPE::TopLeft, SCALETYPE::Fit, kPopupDesign);
    ui().part("kefu").setScale(kButtonScale);
}

void KeFuBtnView::onTouchEnded(const Touch& /*touch*/) {
    if (!getClickNode()) return;
    // Passes the scale set in onRun, since this button does not rest at full size.
    EffectManager::playToFlatToInit(*getClickNode(), kButtonScale);
    UiLayer::getInstance().addSUINode(make<KeFuView>(), ADD_UI_TYPE::Pop);
}

void KeFuView::onRun() {
    addGrayLayer();
    loadUI("kefu/kefu_shu.csb", ALIGNTYPE::Centre, SCALETYPE::Fit, kPopupDesign);
}

bool KeFuView::onTouchBegan(const Touch& touch) {
    pickClickNode(touch, {"close"});
    // Answers true even when the touch misses the close button.
    return true;
}

void KeFuView::onTouchEnded(const Touch& /*touch*/) {
    if (getClickNode()) removeSUINode(*this, ADD_UI_TYPE::Pop);
}

}  // namespace game
