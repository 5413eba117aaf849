/*
 * Carries a list's clicked item over into the drag of the base view, and holds helpers for locks
 * and the ok button.
 */
#include "game/framework/item_list_view.h"

#include "engine/actions/actions.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/reward_video_manager.h"

namespace game {

void ItemListView::onListDropBegan(const Touch& touch) {
    const auto* icon = dynamic_cast<ListIconView*>(getClickNode());
    // `onDropBegin` works on the drop node, so it has to be set first.
    setDropNode(getClickNode());
    setClickNode(nullptr);
    // An item leaves its background behind.
    onDropBegin(touch, {.picture = icon && icon->child("icon_bg") ? icon->getFileName() : ""});
}

void ItemListView::onListDropMoved(const Touch& touch) { onDropMove(touch); }

void ItemListView::onListDropEnded(const Touch& touch) {
    // Hidden before the flight back, which then runs unseen but still ends the drag and restores
    // the item.
    if (Sprite* copy = getDropingView()) copy->setVisible(false);
    onDropEnd(touch);
}

bool ItemListView::isLocked(const ListIconView& icon) {
    return RewardVideoManager::getInstance().getIconIsLock(icon, false);
}

void ItemListView::dismissOk(Node& button, std::string_view sound) {
    SoundManager::getInstance().playEffect(sound);
    ParManager::addParticle("particle_duigou.plist", button);
    button.stopAllActions();
    button.setOpacity(kBusyOpacity);
    // `fadeIn(0)` undoes the busy opacity only after the button is hidden.
    button.run(sequence(scaleTo(0.5f, 0, Ease::BackOut), hide(), fadeIn(0)));
}

}  // namespace game
