/*
 * Opens trophies, announces the newest and stores where each one stands. openTrophy leaves the id
 * that getIsNewOpenTrophy later checks.
 */
#include "game/meta/trophy_manager.h"

#include "game/app/layers.h"
#include "game/core/local_manager.h"
#include "game/core/tables.h"
#include "game/meta/trophy_views.h"

namespace game {

void TrophyManager::openTrophy(int id) {
    TROPHY_TYPE* trophy = findRow(trophies_, id, &TROPHY_TYPE::id);
    // A trophy that is already open does not become the newest again.
    if (!trophy || trophy->open) return;
    trophy->open = true;
    newOpenTrophy_ = id;
    LocalManager::getInstance().writeLocal_Trophy();
}

bool TrophyManager::getIsNewOpenTrophy() const {
    // Ids below 1 mean that there is nothing to announce.
    if (newOpenTrophy_ < 1) return false;
    UiLayer::getInstance().add<TrophyOpenView>();
    return true;
}

void TrophyManager::changeTrophyPosition(int id, int x, int y) {
    TROPHY_TYPE* trophy = findRow(trophies_, id, &TROPHY_TYPE::id);
    if (!trophy) return;
    trophy->x = x;
    trophy->y = y;
    // Saves on every call with a known id, even when the position is unchanged.
    LocalManager::getInstance().writeLocal_Trophy();
}

}  // namespace game
