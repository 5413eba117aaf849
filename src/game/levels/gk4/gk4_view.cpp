/*
 * Leads the salon level from step to step through the events that reach `callback`. The dialogue,
 * the hairstyle cards and the hairstyle's own scene follow one another, each begun by the end of
 * the one before. After that the tool bar and this screen alternate: the bar reports a finished
 * swipe, the screen changes the pieces of hair and asks the bar for its next arrow. `toolBar_` is
 * empty until `loadHairstyle` has run its delayed step, so the events that use it must come later
 * than that.
 */
#include "game/levels/gk4/gk4_view.h"

#include <fmt/core.h>

#include <array>

#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/levels/common/dui_hua_view.h"
#include "game/levels/gk4/gk4_list_view.h"
#include "game/levels/gk4/gk4_ui_view.h"
#include "game/levels/gk4/gk4_xuan_ze_view.h"
#include "game/levels/gk4/hairstyle.h"
#include "game/paint/draw_manager.h"

namespace game {
namespace {

// `openDialogue` gives the box this name, and `closeDialogue` finds it again by it.
constexpr const char* kDialogue = "dhk_view";

/// A view of the heroine and its picture, with {} for her mark. The scene files show the first heroine.
struct HeroineView {
    const char* node;
    // Heroine 3 turns "q_zm{}.png" into "q_zm3.png", and heroine 2 into "q_zm.png".
    const char* picture;
};
constexpr HeroineView kHeroineViews[] = {
    {"zhengmian", "q_4/add_tu/q_zm{}.png"},
    {"beimian", "q_4/add_tu/q_bm{}.png"},
    {"cemian", "q_4/add_tu/q_cm{}.png"},
    {"biyan", "q_4/add_tu/q_by{}.png"},
};

/// The pieces that one swipe brings and takes away.
struct Swipe {
    std::vector<std::string> shown;
    std::vector<std::string> faded;
};

// `number` counts from 1. The bun has a table because its swipes do not pair up one to one: the
// third brings hou4 and hou5, and takes away hou3, tu4 and tu5. In the other styles swipe 2 simply
// trades tu2 for hou2.
Swipe swipeOf(int style, int number) {
    if (style == Hairstyle::kBun) {
        static const std::array<Swipe, 6> kBunSwipes{{
            {{"hou1", "hou2"}, {}},
            {{"hou3"}, {"hou1", "hou2"}},
            {{"hou4", "hou5"}, {"hou3", "tu4", "tu5"}},
            {{"hou6"}, {"hou5"}},
            {{}, {"tu7"}},
            {{}, {"tu8"}},
        }};
        // A number of 0 wraps round to a huge index here, so it fails the bounds check below like
        // one above 6, and yields a swipe that changes nothing.
        const auto index = static_cast<size_t>(number - 1);
        return index < kBunSwipes.size() ? kBunSwipes[index] : Swipe{};
    }
    Swipe swipe{{fmt::format("hou{}", number)}, {fmt::format("tu{}", number)}};
    // The braid's fifth swipe takes away tu5 and tu6 together.
    if (style == Hairstyle::kBraid && number == 5) swipe.faded.emplace_back("tu6");
    return swipe;
}

}  // namespace

void KELUGK4View::onRun() {
    loadBackground("q_csb/4_bj.csb", -3);
    loadChair("q_csb/4.csb");
    data().onClearSaveFaceKELUGAME(SAVEFACE_TYPE::Hairstyle);
    // While this stays 0, `onLeaving` records no hairstyle.
    data().setSelectTypeKELUGAME(0);
    data().setGK4TouShiKELUGAME(0);
    itemList_ = addChild(make<KELUGK4ListView>(), 200);
    itemList_->setVisible(false);
    // Their pictures load now, behind the curtain, so that the chosen one appears without a pause.
    for (const int style : Hairstyle::kAll)
        ReaderManager::getNodeFromStudio(Hairstyle::sceneFile(style), ALIGNTYPE::None, SCALETYPE::None);
    after(1.2f, [this] { openDialogue(); });
}

void KELUGK4View::callback(const std::string& event) {
    if (event == "4_7") {
        closeDialogue();
    } else if (event == "add_xuanze") {
        addSUINode(make<KELUGK4XuanZeView>(), ADD_UI_TYPE::Spin);
    } else if (event == "select_over") {
        loadHairstyle();
    } else if (event == "game_huadong_over") {
        // The next arrow waits half a second, as long as the pieces take to fade.
        changePieces(toolBar_->arrowIndex());
        after(0.5f, [this] { toolBar_->callback("add_jiantou"); });
    } else if (event == "game_listview_btn_ok") {
        onListConfirmed();
    } else if (event == "toushi_refresh") {
        wearAccessory();
    }
}

Node* KELUGK4View::piece(std::string_view name) const {
    return GameHelper::getChildFromNodeByName(getUINode(), name);
}

// Serves both the first scene and the hairstyle's scene. A view that the file lacks, or that is no
// sprite, fails the cast and is passed over.
void KELUGK4View::loadChair(std::string_view file) {
    loadUI(file, ALIGNTYPE::Bottom, SCALETYPE::Fit);
    const int heroine = data().getSelectRenKELUGAME();
    if (heroine == 1) return;
    for (const auto& [node, picture] : kHeroineViews) {
        if (auto* view = dynamic_cast<Sprite*>(piece(node)))
            view->setPicture(fmt::format(fmt::runtime(picture), heroine == 3 ? "3" : ""));
    }
}

void KELUGK4View::openDialogue() {
    const auto dialogue = make<DuiHuaView>();
    addSUINode(dialogue, ADD_UI_TYPE::Pop);
    dialogue->callback("7");
    dialogue->setName(kDialogue);
}

void KELUGK4View::closeDialogue() {
    if (auto* dialogue = child<BaseView>(kDialogue))
        removeSUINode(*dialogue, ADD_UI_TYPE::Pop,
                      [this] { after(0.5f, [this] { callback("add_xuanze"); }); });
}

// Swaps the first scene for that of the chosen style, so `hairType_` must be set by now. What
// belongs to later steps is hidden before the tool bar starts.
void KELUGK4View::loadHairstyle() {
    ui().removeFromParent();
    loadChair(Hairstyle::sceneFile(hairType_));
    for (const char* path : {"wancheng", "fanzhuan", "toushi", "di", "tu5", "ren/beimian", "ren/cemian"}) {
        if (Node* later = ui().child(path)) later->setVisible(false);
    }
    // Only the children are hidden. The groups themselves stay visible, so that `showPiece` on one
    // child is enough to bring it out.
    for (const char* name : {"shuqian", "shuguocheng", "shuhou"}) {
        const Node* group = ui().child(name);
        if (!group) continue;
        for (Node* later : group->children()) later->setVisible(false);
    }
    after(0.2f, [this] {
        toolBar_ = add<KELUGK4UIView>();
        toolBar_->callback("add_tool");
    });
}

void KELUGK4View::changePieces(int swipe) {
    const auto [shown, faded] = swipeOf(hairType_, swipe);
    for (const auto& name : shown) showPiece(piece(name));
    for (const auto& name : faded) fadePiece(piece(name));
}

// The first OK moves on to the clip, the second celebrates the end of the level, and further ones
// only raise the count.
void KELUGK4View::onListConfirmed() {
    ++okCount_;
    if (okCount_ == 1) {
        // The active tool is set first because `ShowUI` makes that one jump; `HideUI` before it
        // puts the tools back in their places.
        toolBar_->setActiveTool(KELUGK4UIView::Tool::Accessory);
        toolBar_->HideUI();
        toolBar_->ShowUI();
    } else if (okCount_ == 2) {
        ParManager::addTongGuanPar();
    }
}

void KELUGK4View::wearAccessory() {
    accessory().setPicture(fmt::format(kHairClipPicture, data().getGK4TouShiKELUGAME()));
    ParManager::addHuanZhuangParticle(accessory(), false);
}

void KELUGK4View::onTouchMoved(const Touch& touch) {
    if (isCarrying()) onDropMove(touch);
}

void KELUGK4View::onLeaving() {
    if (data().getSelectTypeKELUGAME() == 0) return;
    // She takes along the last dabs of dye, but not a can of gel that is still spraying.
    DrawManager::getInstance().onDrawEnd();
    finishedHair().removeAllChildren();
    onSaveFaceKELUGAME(SAVEFACE_TYPE::Hairstyle);
}

// Goes through all four styles, so it need not know which one was worn or painted.
void KELUGK4View::onExit() {
    for (const int style : Hairstyle::kAll)
        DrawManager::getInstance().clearDrawImage(Hairstyle::picture(style, Hairstyle::kNatural));
    SaveFaceView::onExit();
}

}  // namespace game
