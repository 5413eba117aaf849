/*
 * Sets up the make-up level and ties its two children together: the tool case opens lists through
 * `addList`, and the list's items reach the case through `toolView`. The heroine is dressed first,
 * with the hair and clip from the salon, and the case comes in after 1.2 s. Either OK button sends
 * both children away and then starts the closing particles.
 */
#include "game/levels/gk5/hua_zhuang_view.h"

#include <fmt/core.h>

#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/levels/common/dialogue_boxes.h"

namespace game {

void KELUGK5HuaZhuangView::onRun() {
    loadBackground("q_csb/5_bj.csb");
    loadUI("q_csb/5.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    showHeroine(data().getSelectRenKELUGAME());
    hideHairLayers();
    addSaveFaceKELUGAME(SAVEFACE_TYPE::Hairstyle);
    showHairClip();

    toolView_ = add<KELUGK5HuaZhuangToolView>();
    toolView_->setVisible(false);
    list_ = add<KELUGK5HuaZhuangListView>();
    list_->setVisible(false);
    after(1.2f, [this] { toolView_->addComeAction(TOOL_COME_ROTAION::FromBelow); });
}

void KELUGK5HuaZhuangView::showHeroine(int heroine) {
    ui().part<Sprite>("ren/st").setPicture(fmt::format("q_5/zr/q_st_{}.png", heroine));
    ui().part<Sprite>("ren/face").setPicture(fmt::format("q_5/zr/q_lian_{}.png", heroine));
    // Heroine 1 has the picture without a number; heroine 2 gets "q_5/zr/q_yj_2.png".
    GameHelper::getPart<Sprite>(ui(), "yandi")
        .setPicture(heroine == 1 ? "q_5/zr/q_yj.png" : fmt::format("q_5/zr/q_yj_{}.png", heroine));
    // The other heroines keep the lips of the scene file.
    if (heroine == 2) ui().part<Sprite>("ren/face/zuiba").setPicture("q_5/zr/q_zb1.png");
}

void KELUGK5HuaZhuangView::callback(const std::string& event) {
    if (event != "game_listview_btn_ok" && event != "tool_ok") return;
    toolView_->addExitAction(TOOL_COME_ROTAION::Down);
    list_->setListVisible(false);
    after(0.5f, [] { ParManager::addTongGuanPar(); });
}

bool KELUGK5HuaZhuangView::onTouchBegan(const Touch& touch) {
    // An open dialogue box comes first: the touch that closes it goes no further and leaves the
    // item band as it is.
    if (dialogue::closeBoxOnTouch(ui().child("dhk"), touch, dialogue::Match::TagAlone,
                                  "Quiltmoor/dhk_guan.mp3"))
        return true;
    list_->setListVisible(false);
    return false;
}

void KELUGK5HuaZhuangView::showDialog(int box) { dialogue::show(ui(), box, dialogue::Match::TagAlone); }

}  // namespace game
