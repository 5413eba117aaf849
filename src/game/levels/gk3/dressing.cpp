// The last phase of level 3: the jacket is trimmed on the mannequin and put on the partner, who then gets his
// trousers and shoes.

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/framework/head_manager.h"
#include "game/levels/gk3/jacket_choice.h"
#include "game/levels/gk3/kelugk3_view.h"

namespace game {
namespace {

constexpr int kClosingLine = 6;

/// Something that is sewn onto the jacket.
struct Trim {
    /// What its list sends when an item is chosen.
    std::string_view event;
    // Path of the layer from the scene's root. It lies below "mote/yifu", so a trim travels with
    // the jacket when that is dragged or slid away.
    const char* part;
    // Holds one {} for the chosen number: with 4 stored, the brooch row gives
    // "q_3/q_ren/q_xh_4.png".
    const char* picture;
    DataManager::Getter chosen;
};

constexpr Trim kTrims[] = {
    {"huawen", "mote/yifu/huawen", "q_3/q_ren/q_hauwen_{}.png", &DataManager::getGK3HuaWenKELUGAME},
    {"liangpian", "mote/yifu/liangp", "q_3/q_ren/q_lp_{}.png", &DataManager::getGK3LiangPianKELUGAME},
    {"xionghua", "mote/yifu/xionghua", "q_3/q_ren/q_xh_{}.png", &DataManager::getGK3XiongHuaKELUGAME},
};

// Reads the number from the saved data at the moment of the call, so a choice has to be stored
// before its event is sent. The layer is returned so that a caller can add an effect to it.
Sprite& sewOn(Node& ui, const Trim& trim) {
    auto& layer = ui.part<Sprite>(trim.part);
    layer.setPicture(fmt::format(fmt::runtime(trim.picture), (data().*trim.chosen)()));
    return layer;
}

void slideAfter(Node& figure, float seconds, float distance) {
    figure.run(sequence(delay(seconds), EffectManager::whoosh(), moveBy(0.5f, {distance, 0})));
}

}  // namespace

void KELUGK3View::dressMannequin() {
    ui().part<Sprite>("mote/yifu").setPicture(jacketPicture("q_3/q_ren/q_{style}sy_{colour}.png"));
    for (const char* back : {"mote/yifuhou2", "mote/yifu/yifuhou"})
        ui().part<Sprite>(back).setPicture(jacketPicture("q_3/q_ren/q_{style}syxia_{colour}.png"));
    for (const Trim& trim : kTrims) sewOn(ui(), trim);
}

// An event that matches no row is ignored, which matters because `callback` passes on here
// whatever its own table does not know.
void KELUGK3View::trimJacket(std::string_view event) {
    for (const Trim& trim : kTrims) {
        if (trim.event == event) ParManager::addHuanZhuangParticle(sewOn(ui(), trim), false);
    }
}

void KELUGK3View::confirmList() {
    // The count goes up before it is tested, so case 1 is the OK for the patterns, which
    // `startDressing` has opened. The OK for the trousers is case 4, although `dressPartner` and
    // not this switch shows that list. A sixth OK does nothing.
    switch (++okCount_) {
        case 1: return showListAfter(0.5f, KELUGK3_LIST::Sequins);
        case 2: return showListAfter(0.5f, KELUGK3_LIST::Brooches);
        case 3: return bringPartner();
        case 4: return showListAfter(0.5f, KELUGK3_LIST::Shoes);
        case 5: return showDialog(kClosingLine);
        default: return;
    }
}

void KELUGK3View::showListAfter(float seconds, KELUGK3_LIST kind) {
    after(seconds, [this, kind] { accessoryList_->addList(kind); });
}

void KELUGK3View::bringPartner() {
    Node& mannequin = ui().part("mote");
    mannequin.run(moveTo(0.5f, {500, mannequin.position().y}));

    Node& partner = ui().part("nan");
    partner.setVisible(true);
    // Starts one screen width to the left of his laid-out place, so that he glides in from
    // outside.
    partner.setX(partner.position().x - ScreenManager::getScreenDesignWidth());
    partner.run(moveTo(0.5f, {200, partner.position().y}));
    Node& eyelids = partner.part("biyan");
    eyelids.stopAllActions();
    EffectManager::addZhaYan(eyelids);
    if (data().getSelectRenKELUGAME() == 2) eyelids.setColor({224, 224, 224});

    // Both figures need 0.5 s to arrive; only then can the jacket be picked up.
    after(0.5f, [this] {
        HeadManager::addMoveHead(ui().part("mote/yifu"), ui().part("nan/yifu"));
        garmentDragEnabled_ = true;
        touchEnabled_ = true;
    });
}

bool KELUGK3View::takeJacket(const Touch& touch) {
    Node& jacket = ui().part("mote/yifu");
    if (!garmentDragEnabled_ || !getIsClickNode(&jacket, touch.location)) return false;
    // On the mannequin the lining and the tails hang behind the form; in the hand they are part of the
    // jacket.
    Node& carriedBack = jacket.part("yifuhou");
    carriedBack.setVisible(true);
    setDropNode(&jacket);
    onDropBegin(touch);
    carriedBack.setVisible(false);
    Node& hangingBack = ui().part("mote/yifuhou2");
    // `letGoOfJacket` shows the tails again after 0.3 s. If the jacket is grabbed again sooner,
    // that pending action would make them appear on the bare form.
    hangingBack.stopAllActions();
    hangingBack.setVisible(false);
    return true;
}

void KELUGK3View::carryJacket(const Touch& touch) {
    // The jacket goes on as soon as its tip touches him, while the finger is still down.
    if (getIsClickNode(ui().child("nan/yifu"), tipPoint(touch))) dressPartner();
    onDropMove(touch);
}

void KELUGK3View::dressPartner() {
    HeadManager::removeMoveHead();
    getDropNode()->setOpacity(0);
    getDropingView()->setVisible(false);
    addGK3YiFuKELUGAME(true);
    addGK3HuaWenKELUGAME(false);
    addGK3LiangPianKELUGAME(false);
    addGK3XiongHuaKELUGAME(false);
    // The moves follow one another: the mannequin leaves from 0.5 s to 1 s, the partner steps
    // aside from 1 s to 1.5 s, and then the trousers list comes.
    slideAfter(ui().part("mote"), 0.5f, ScreenManager::getScreenDesignWidth());
    slideAfter(ui().part("nan"), 1, 120);
    showListAfter(1.5f, KELUGK3_LIST::Trousers);
}

void KELUGK3View::letGoOfJacket(const Touch& touch) {
    if (isCarrying()) ui().part("mote/yifuhou2").run(sequence(delay(0.3f), show()));
    onDropEnd(touch);
}

}  // namespace game
