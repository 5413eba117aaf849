/*
 * Runs the item bands of level 2 from one table, whose rows say how a list looks and where its
 * choice goes. A tapped item is stored first and shown afterwards, because the code that dresses
 * the figures reads the stored choice. Colours have no setter: they are dragged as a copy, and the
 * part under the tip is dyed during the move. That copy is hidden once it has dyed something,
 * which is how the release handler tells success from a miss.
 */
#include "game/levels/gk2/gk2_list_view.h"

#include <algorithm>

#include "game/core/data_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/tables.h"
#include "game/framework/head_manager.h"
#include "game/levels/common/save_face_view.h"
#include "game/levels/gk2/mannequin.h"

namespace game {
namespace {

struct ItemList {
    KELUGK2_LIST kind;
    const char* iconName;
    int count;
    const char* picture;
    /// Where a tapped item is stored; null for a list whose items are dragged.
    DataManager::Getter stored = nullptr;
    DataManager::Setter store = nullptr;
    /// What the level hears after a tap.
    const char* event = nullptr;
};

// A row with a setter also needs an event that KELUGK2View::callback knows. Shoes has none because
// onClick dresses the heroine itself.
constexpr ItemList kLists[] = {
    {KELUGK2_LIST::Colours, "icon_KELUGK2_yanse", 10, "q_2/ui/{}.png"},
    {KELUGK2_LIST::Patterns, "icon_KELUGK2_huawen", 10, "q_2/ui/q_huawen{}.png",
     &DataManager::getGK2HuaWenKELUGAME, &DataManager::setGK2HuaWenKELUGAME, "huawen"},
    {KELUGK2_LIST::Corsages, "icon_KELUGK2_xionghua", 10, "q_2/ui/q_xionghua{}.png",
     &DataManager::getGK2XiongHuaKELUGAME, &DataManager::setGK2XiongHuaKELUGAME, "xionghua"},
    {KELUGK2_LIST::Decorations, "icon_KELUGK2_zhuangshi", 10, "q_2/ui/q_zhuangshi_ui{}.png",
     &DataManager::getGK2ZhuangShiKELUGAME, &DataManager::setGK2ZhuangShiKELUGAME, "zhuangshi"},
    {KELUGK2_LIST::Shoes, "icon_KELUGK2_xie", 8, "q_2/ui/q_xiezi{}.png", &DataManager::getGK2XieKELUGAME,
     &DataManager::setGK2XieKELUGAME},
};

const ItemList* findList(KELUGK2_LIST kind) { return findRow(kLists, kind, &ItemList::kind); }

// The reference cast throws std::bad_cast unless the band is a direct child of a SaveFaceView.
SaveFaceView& levelOf(const Node& band) { return dynamic_cast<SaveFaceView&>(*band.parent()); }

}  // namespace

void KELUGK2ListIconView::onClick() {
    const ItemList* list = findList(static_cast<KELUGK2_LIST>(getIconStyle()));
    if (!list || !list->store) return;
    auto& band = dynamic_cast<KELUGK2ListView&>(*getListView());
    band.popInOk();
    (data().*list->store)(getIconNum());
    if (list->kind == KELUGK2_LIST::Shoes) {
        levelOf(band).addGK2XieKELUGAME(true);
    } else {
        levelOf(band).callback(list->event);
    }
}

// A kind without a row, such as None, still reaches showList, with only its style filled in. Only
// Colours turns dragging on; every other kind turns it off again, as the same band is used for all
// lists.
void KELUGK2ListView::addList(KELUGK2_LIST kind) {
    ListContents contents;
    contents.style = static_cast<int>(kind);
    if (const ItemList* list = findList(kind)) {
        contents.iconName = list->iconName;
        contents.count = list->count;
        contents.picture = list->picture;
        contents.mark = list->stored ? ListIconView::Mark::Ring : ListIconView::Mark::None;
        contents.chosen = list->stored ? (data().*list->stored)() : 0;
    }
    showList<KELUGK2ListIconView>(contents);
    setIsDroped(kind == KELUGK2_LIST::Colours);
}

void KELUGK2ListView::onListDropBegan(const Touch& touch) {
    setDropNode(getClickNode());
    setClickNode(nullptr);
    onDropBegin(touch, {.picture = {}, .keepSource = true});
    setUpdating(false);
}

void KELUGK2ListView::onListDropMoved(const Touch& touch) {
    if (isCarrying()) dyeAt(tipPoint(touch), dynamic_cast<ListIconView&>(*getDropNode()).getIconNum());
    onDropMove(touch);
}

// The colour is stored before the part is shown, since showTop and showSkirt build the picture's
// name from it: skirt 3 dyed with colour 4 becomes q_xiayi_3_4.png.
void KELUGK2ListView::dyeAt(Vec2 tip, int colour) {
    const Mannequin mannequin(*levelOf(*this).getUINode());
    // At the waist, where the two overlap, both take the colour.
    if (getIsClickNode(&mannequin.top(), tip)) {
        data().setGK2YanSeShangKELUGAME(colour);
        finishDyeing(mannequin.showTop());
    }
    if (getIsClickNode(&mannequin.skirt(), tip)) {
        data().setGK2YanSeXiaKELUGAME(colour);
        finishDyeing(mannequin.showSkirt());
    }
}

void KELUGK2ListView::finishDyeing(const Node& part) {
    setUpdating(true);
    HeadManager::removeMoveHead();
    getDropingView()->setVisible(false);
    ParManager::addHuanZhuangParticle(part, true);
}

// No copy, or one still visible, means that nothing was dyed, so the updating that onListDropBegan
// stopped is resumed here. After a dyeing, finishDyeing has already resumed it.
void KELUGK2ListView::onListDropEnded(const Touch& touch) {
    const Sprite* copy = getDropingView();
    if (!copy || copy->isVisible()) {
        setUpdating(true);
    } else if (popInOk()) {
        SoundManager::getInstance().playClickToolDouDou();
    }
    onDropEnd(touch);
}

}  // namespace game
