/*
 * Turns the drag of an iron into a gradual fade of the crease picture that lies over the jacket,
 * with a bar to show how far it has got. Both pictures are picked when the view starts. From then
 * on the creases' opacity is the only record of progress, so the iron can be put down and taken up
 * again without losing any. Smoothing ends by hiding the creases, and the end of a touch reads
 * that visibility to decide whether the parent is told.
 */
#include "game/levels/gk3/kelugk3_zhan_shi_view.h"

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/gk3/jacket_choice.h"
#include "game/levels/gk3/tool_look.h"

namespace game {
namespace {

/// Creases this faint count as gone.
constexpr int kSmoothOpacity = 5;

}  // namespace

void KELUGK3ZhanShiView::onRun() {
    loadUI("q_csb/3_zhanshi.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    ui().part("yundou").setVisible(false);
    ui().part<Sprite>("yifu").setPicture(jacketPicture("q_3/q_daoju/jian/q_{style}yuny_{colour}.png"));
    creases().setPicture(jacketPicture("q_3/q_daoju/jian/q_{style}yunz_{colour}.png"));
}

bool KELUGK3ZhanShiView::onTouchBegan(const Touch& touch) {
    Node* iron = pickClickNode(touch, {"yundou"});
    if (!iron) return true;
    setDropNode(iron);
    onDropBegin(touch, toolInHand("q_3/q_daoju/sy/q_yd.png"));
    getDropingView()->setAnchor({0.5f, 0.8f});
    Node& steam =
        ParManager::addNodeParticle("Quiltmoor/particle_maoyan.plist", *getDropingView(), {0.5f, 0.77f});
    steam.setZ(-1);
    steam.setScale(kToolPixelsPerUnit);
    // While the bar is showing, a new pick-up must not set it back to zero, because the creases
    // keep the opacity they had.
    if (!gauge().isVisible()) {
        progress().setPercent(0);
        gauge().run(EffectManager::appear(0.35f));
    }
    return true;
}

void KELUGK3ZhanShiView::onTouchMoved(const Touch& touch) {
    if (!isCarrying()) return;
    if (getIsClickNode(&creases(), tipPoint(touch, kIronTip))) smoothOneStep();
    onDropMove(touch);
}

void KELUGK3ZhanShiView::smoothOneStep() {
    SoundManager::getInstance().playTimeEffect("shua.mp3", 0.3f);
    creases().setOpacity(creases().opacity() - 1);
    // The bar shows the opacity lost, so creases at half of kOpaque read 50.
    progress().setPercent(static_cast<float>(kOpaque - creases().opacity()) * 100 / kOpaque);
    // One step takes one off the opacity: at 6 the work goes on, at 5 the rest is skipped and the
    // bar jumps to 100.
    if (creases().opacity() > kSmoothOpacity) return;
    creases().setVisible(false);
    ParManager::addWanChengParticle(creases(), true);
    progress().setPercent(100);
    gauge().run(fadeOut(0.5f));
}

void KELUGK3ZhanShiView::onTouchEnded(const Touch& touch) {
    if (!isCarrying()) return;
    if (!creases().isVisible()) {
        clearEvent(true);
        after(1, [this] { tellParent("zhanshi_over"); });
    }
    onDropEnd(touch);
}

}  // namespace game
