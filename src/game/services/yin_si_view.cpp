/*
 * Shows a dialog that grows into view over a background of its own, and turns a touch on one of
 * its three nodes into a call. Touches have no effect until the pop-in has ended. Agreeing stores
 * the consent, then hides the panel and leads to the logo scene; the other two answers go to
 * SDKManager.
 */
#include "game/services/yin_si_view.h"

#include "engine/actions/actions.h"
#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"
#include "game/app/button_layer.h"
#include "game/app/game.h"
#include "game/app/screen_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/sdk_manager.h"

namespace game {

void YinSiView::onRun() {
    // No screen has been built yet, so the dialog brings its own scenery.
    loadBackground("q_csb/kaichang_bj.csb", 0, ALIGNTYPE::Bottom);
    addGrayLayer();
    SoundManager::getInstance().playEffect("yinsizhengce_res/tanchukuang.mp3");
    loadUI("yinsizhengce_res/yinsi_view_shu.csb", ALIGNTYPE::Centre, SCALETYPE::Fit, kPopupDesign);
    panel().setPosition(panel().worldToParent(windowSize().centre()));
    panel().setScale(0);
    panel().run(sequence(scaleTo(0.5f, 1, Ease::BackOut), call([this] {
                             poppedIn_ = true;
                             log::debug("asking for consent");
                         })));
    ButtonLayer::getInstance().setVisible(false);
}

bool YinSiView::onTouchBegan(const Touch& touch) {
    // The flag is tested first, so nothing is picked while the panel is still growing. The code
    // below may use getClickNode() because a pick has succeeded by then.
    if (!poppedIn_ || !pickClickNode(touch, {"di/agree", "di/disagree", "di/yinsi_lianjie"})) return true;
    const std::string& button = getClickNode()->name();
    if (button == "agree") {
        agree();
    } else if (button == "disagree") {
        SDKManager::getInstance().onExit();
    } else {
        SDKManager::getInstance().onYinSiZhengCe();
    }
    return true;
}

void YinSiView::agree() {
    Engine::current().store().setBool(kConsentKey, true);
    SoundManager::getInstance().playEffect("yinsizhengce_res/tanjinkuang.mp3");
    fadeGrayLayer();
    panel().setVisible(false);
    // Neither step captures the view. The splash is asked for first, and the scene changes 0.2
    // seconds later.
    panel().run(sequence(call([] { SDKManager::getInstance().showSplash(); }), delay(0.2f), call([] {
                             ButtonLayer::getInstance().setVisible(false);
                             ScreenManager::getInstance().changeScene(CURRENTSCENE::Logo, false);
                         })));
}

}  // namespace game
