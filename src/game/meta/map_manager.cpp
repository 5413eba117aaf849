/*
 * Opens a place once, notes it as the newest and saves; unknown ids and open places change
 * nothing.
 */
#include "game/meta/map_manager.h"

#include "game/core/local_manager.h"
#include "game/core/tables.h"

namespace game {

void MapManager::openMap(int id) {
    MAP_TYPE* place = findRow(places_, id, &MAP_TYPE::id);
    if (!place || place->open) return;
    newOpenMap_ = id;
    place->open = true;
    LocalManager::getInstance().writeLocal_Map();
}

}  // namespace game
