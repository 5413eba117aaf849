#include "game/meta/map_manager.h"

#include "game/core/local_manager.h"

namespace game {

void MapManager::openMap(int id) {
    MAP_TYPE* place = findRecord(places_, id);
    if (!place || place->open) return;
    newOpenMap_ = id;
    place->open = true;
    LocalManager::getInstance().writeLocal_Map();
}

}  // namespace game
