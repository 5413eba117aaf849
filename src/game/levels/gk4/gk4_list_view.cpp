/*
 * Fills the salon's side list with either dyes or clips and stores what the player picks. The kind
 * of list travels as the style number through showList() to every icon, and the icon reads it back
 * to decide how it is drawn and what a click does. A clip is announced to the list's parent, while
 * a dye is only stored, and the dyeing tool looks it up as it paints.
 */
#include "game/levels/gk4/gk4_list_view.h"

#include <fmt/format.h>

#include "engine/scene/sprite.h"
#include "game/core/data_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/common/save_face_view.h"
#include "game/levels/gk4/hairstyle.h"

namespace game {
namespace {

constexpr int kItemCount = 6;

}  // namespace

void KELUGK4ListView::addList(KELUGK4_LIST kind) {
    // The enum's values are the style numbers themselves, so changing them changes what the icons
    // compare against.
    const int style = static_cast<int>(kind);
    switch (kind) {
        case KELUGK4_LIST::Colours:
            return showList<KELUGK4ListIconView>(
                {.iconName = "icon_KELUGK4_yanse",
                 .style = style,
                 .count = kItemCount,
                 .picture = Hairstyle::pictures(data().getSelectTypeKELUGAME()),
                 .scale = 0.25f,
                 .chosen = data().getGK4YanSeKELUGAME()});
        case KELUGK4_LIST::Accessories:
            return showList<KELUGK4ListIconView>({.iconName = "icon_KELUGK4_toushi",
                                                  .style = style,
                                                  .count = kItemCount,
                                                  .picture = std::string(SaveFaceView::kHairClipPicture),
                                                  .scale = 1.5f,
                                                  .chosen = data().getGK4TouShiKELUGAME()});
    }
}

void KELUGK4ListIconView::addFile(const std::string& file, float scale) {
    ListIconView::addFile(file, scale);
    if (static_cast<KELUGK4_LIST>(getIconStyle()) != KELUGK4_LIST::Colours) return;
    // A dye's picture is the hair alone, so the heroine is put under it.
    const int heroine = DataManager::getInstance().getSelectRenKELUGAME();
    Node& hair = part("icon");
    auto& sitter = hair.addChild(make<Sprite>(fmt::format("q_4/ui/sitter_{}.png", heroine)), -1);
    // Both widths are made equal: a sitter 600 wide under hair 300 wide is scaled by 0.5. As a
    // child of the hair, she also follows the icon's own scale.
    sitter.setScale(hair.size().width / sitter.size().width);
    sitter.setPosition(hair.size().at(kCentre));
}

void KELUGK4ListIconView::onClick() {
    auto& list = dynamic_cast<KELUGK4ListView&>(*getListView());
    list.popInOk();
    if (static_cast<KELUGK4_LIST>(getIconStyle()) == KELUGK4_LIST::Accessories) {
        // Stored before the parent is called, so that a refresh which reads the choice finds the
        // new one.
        data().setGK4TouShiKELUGAME(getIconNum());
        dynamic_cast<BaseView&>(*list.parent()).callback("toushi_refresh");
    } else {
        data().setGK4YanSeKELUGAME(getIconNum());
        ParManager::addParticle("Quiltmoor/xuanzeyanse.plist", *this);
        SoundManager::getInstance().playEffect("click_list.mp3");
    }
}

}  // namespace game
