/*
 * Fills the side band with one kind of item and carries out a tap on it. A table row for each kind
 * says what to show, where the choice is kept and how the level puts it on. The kind travels with
 * every icon as its style number, which is how a tapped icon finds its row again.
 */
#include "game/levels/gk3/kelugk3_list_view.h"

#include <algorithm>

#include "game/core/tables.h"
#include "game/levels/common/save_face_view.h"

namespace game {
namespace {

/// One list of the band.
struct Accessory {
    KELUGK3_LIST kind;
    int count;
    // Holds one {} for the number of the item.
    const char* picture;
    const char* iconName;
    float scale = 1;
    DataManager::Getter chosen;
    DataManager::Setter choose;
    // Runs after the choice is stored. Trims are sent to the level as events, while trousers and
    // shoes are put on by a direct call.
    void (*putOn)(SaveFaceView& level);
};

// `None` has no row. A new kind needs one here, or `addList` takes it for an empty band.
// Designated initialisers have to keep the order of the fields above.
constexpr Accessory kAccessories[] = {
    {.kind = KELUGK3_LIST::Patterns,
     .count = 6,
     .picture = "q_3/q_ui/q_huawen_{}.png",
     .iconName = "icon_KELUGK3_huawen",
     .chosen = &DataManager::getGK3HuaWenKELUGAME,
     .choose = &DataManager::setGK3HuaWenKELUGAME,
     .putOn = [](SaveFaceView& level) { level.callback("huawen"); }},
    {.kind = KELUGK3_LIST::Sequins,
     .count = 6,
     .picture = "q_3/q_ui/q_lp_{}.png",
     .iconName = "icon_KELUGK3_liangpian",
     .chosen = &DataManager::getGK3LiangPianKELUGAME,
     .choose = &DataManager::setGK3LiangPianKELUGAME,
     .putOn = [](SaveFaceView& level) { level.callback("liangpian"); }},
    {.kind = KELUGK3_LIST::Brooches,
     .count = 6,
     .picture = "q_3/q_ui/q_xz_{}.png",
     .iconName = "icon_KELUGK3_xionghua",
     .scale = 1.3f,
     .chosen = &DataManager::getGK3XiongHuaKELUGAME,
     .choose = &DataManager::setGK3XiongHuaKELUGAME,
     .putOn = [](SaveFaceView& level) { level.callback("xionghua"); }},
    {.kind = KELUGK3_LIST::Trousers,
     .count = 8,
     .picture = "q_3/q_ui/q_ku_{}.png",
     .iconName = "icon_KELUGK3_kuzi",
     .chosen = &DataManager::getGK3KuZiKELUGAME,
     .choose = &DataManager::setGK3KuZiKELUGAME,
     .putOn = [](SaveFaceView& level) { level.addGK3KuZiKELUGAME(true); }},
    {.kind = KELUGK3_LIST::Shoes,
     .count = 8,
     .picture = "q_3/q_ui/q_xie_{}.png",
     .iconName = "icon_KELUGK3_xie",
     .chosen = &DataManager::getGK3XieKELUGAME,
     .choose = &DataManager::setGK3XieKELUGAME,
     .putOn = [](SaveFaceView& level) { level.addGK3XieKELUGAME(true); }},
};

// Null for a kind without a row.
const Accessory* accessoryOf(KELUGK3_LIST kind) { return findRow(kAccessories, kind, &Accessory::kind); }

}  // namespace

void KELUGK3ListView::addList(KELUGK3_LIST kind) {
    const Accessory* list = accessoryOf(kind);
    // Passes on only the style, so every other setting of the list keeps its default.
    if (!list) return showList<KELUGK3ListIconView>({.style = static_cast<int>(kind)});
    showList<KELUGK3ListIconView>({.iconName = list->iconName,
                                   .style = static_cast<int>(kind),
                                   .count = list->count,
                                   .picture = list->picture,
                                   .scale = list->scale,
                                   .chosen = (data().*list->chosen)()});
}

// The row is used without a check, which relies on icons being made only for kinds that have one.
void KELUGK3ListIconView::onClick() {
    auto& band = dynamic_cast<KELUGK3ListView&>(*getListView());
    band.popInOk();
    const Accessory& list = *accessoryOf(static_cast<KELUGK3_LIST>(getIconStyle()));
    (data().*list.choose)(getIconNum());
    // The choice has to be stored by now, because the level reads the number back from the saved
    // data when it puts the item on. Under a parent of another type the choice is stored all the
    // same, but nothing is put on.
    if (auto* level = dynamic_cast<SaveFaceView*>(band.parent())) list.putOn(*level);
}

}  // namespace game
