/*
 * Leads the level from measuring through making and ironing to dressing. Each stage reports its
 * end as an event, and `callback` looks up the step that follows. Stages are swapped 0.5 s into a
 * screen transition, and the fitting room is unloaded while the jacket is made and loaded afresh
 * for the ironing. Touches go first to an open speech, then to the tape handle and last to the
 * jacket.
 */
#include "game/levels/gk3/kelugk3_view.h"

#include <fmt/core.h>

#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/levels/common/dialogue_boxes.h"
#include "game/levels/common/dui_hua_view.h"
#include "game/levels/gk3/kelugk3_zhan_shi_view.h"
#include "game/levels/gk3/kelugk3_zhi_zuo_view.h"

namespace game {
namespace {

// The stages are kept by name rather than by pointer, and are looked up under it when they have to
// go.
constexpr const char* kIntroView = "dhk_view";
constexpr const char* kMakingView = "zhizuo_node";
constexpr const char* kIroningView = "zhanshi_view";

}  // namespace

void KELUGK3View::onRun() {
    loadBackground("q_csb/3_bj.csb", -3);
    accessoryList_ = addChild(make<KELUGK3ListView>(), 999);
    accessoryList_->setVisible(false);
    loadFittingRoom();
    after(1.2f, [this] {
        auto& intro = add<DuiHuaView>();
        intro.setName(kIntroView);
        intro.callback("5");
    });
}

void KELUGK3View::callback(const std::string& event) {
    static constexpr struct {
        std::string_view event;
        void (KELUGK3View::*step)();
    } kSteps[] = {
        {"scene_init", &KELUGK3View::prepareScene},
        {"3_5", &KELUGK3View::closeIntro},
        {"add_celiang_xian", &KELUGK3View::layTapeAtNextLine},
        {"celiang_next", &KELUGK3View::recordMeasure},
        {"zhizuo_over", &KELUGK3View::startIroning},
        {"zhanshi_over", &KELUGK3View::startDressing},
        {"mote_init", &KELUGK3View::dressMannequin},
        {"game_listview_btn_ok", &KELUGK3View::confirmList},
    };
    for (const auto& row : kSteps) {
        if (row.event == event) return (this->*row.step)();
    }
    // Whatever is not a step may still be a trim, such as the "huawen" that a tapped pattern
    // sends.
    trimJacket(event);
}

// Runs at the start and again after the making. Each load brings a fresh scene, so `prepareScene`
// has to hide its parts every time.
void KELUGK3View::loadFittingRoom() {
    loadUI("q_csb/3.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    callback("scene_init");
}

void KELUGK3View::prepareScene() {
    castPartner();
    wear("nan/st", "q_3/q_ren/q_zcst_{}.png", data().getSelectRenKELUGAME());
    ui().part("nan/hzshenti").setVisible(false);
    dialogue::prepare(ui());
    hideMeasuringSet();
    ui().part("mote").setVisible(false);
    ui().part("mote/yifu/yifuhou").setVisible(false);
}

void KELUGK3View::closeIntro() {
    if (auto* intro = child<BaseView>(kIntroView)) removeSUINode(*intro, ADD_UI_TYPE::Pop);
    after(0.5f, [this] { bringTape(); });
    // The tape is brought in at 0.5 s; touches and the first line to measure follow half a second
    // later.
    after(1, [this] {
        touchEnabled_ = true;
        callback("add_celiang_xian");
    });
}

void KELUGK3View::startMaking() {
    tapeHandleActive_ = false;
    EffectManager::addZhuanChang();
    after(0.5f, [this] {
        add<KELUGK3ZhiZuoView>().setName(kMakingView);
        ui().removeFromParent();
        // `onTouchBegan` tests this pointer, so it must not go on naming the scene that has just
        // been removed.
        setUINode(nullptr);
    });
}

void KELUGK3View::startIroning() {
    EffectManager::addZhuanChang();
    after(0.5f, [this] {
        loadFittingRoom();
        removeChild(kMakingView);
        ui().part("nan").setVisible(false);
        add<KELUGK3ZhanShiView>().setName(kIroningView);
    });
    // Counted from the start of the transition: the ironing view exists from 0.5 s on, so the
    // lookup by name has to come later than that.
    after(2, [this] { EffectManager::addToolEffect(GameHelper::getPart(part(kIroningView), "yundou")); });
}

void KELUGK3View::startDressing() {
    EffectManager::addZhuanChang();
    after(0.5f, [this] {
        removeChild(kIroningView);
        ui().part("mote").setVisible(true);
        callback("mote_init");
    });
    // The OK for this list is the first that `confirmList` counts.
    showListAfter(2, KELUGK3_LIST::Patterns);
}

void KELUGK3View::showDialog(int line) { dialogue::show(ui(), line); }

bool KELUGK3View::onTouchBegan(const Touch& touch) {
    // The fitting room is away while the jacket is being made.
    if (!getUINode()) return false;
    // Comes before the test of `touchEnabled_`, so a speech can be closed even while the rest of
    // the scene takes no touches.
    if (dialogue::closeOnTouch(ui(), touch, [](const Node&) { ParManager::addTongGuanPar(); })) return true;
    if (!touchEnabled_) return false;
    const bool onHandle = tapeHandleActive_ && getIsClickNode(&handle(), touch.location);
    // Null when the handle is missed, which keeps `onTouchMoved` from pulling the tape.
    setClickNode(onHandle ? &handle() : nullptr);
    // The jacket is tried only when the handle was not hit, so one touch never starts both drags.
    return onHandle || takeJacket(touch);
}

void KELUGK3View::onTouchMoved(const Touch& touch) {
    if (isCarrying()) carryJacket(touch);
    if (getClickNode()) pullTape(touch.location);
}

void KELUGK3View::onTouchEnded(const Touch& touch) {
    setClickNode(nullptr);
    if (getDropNode()) letGoOfJacket(touch);
}

}  // namespace game
