#pragma once

#include "game/core/singleton.h"
#include "game/meta/records.h"

namespace game {

/// One place of the map.
struct MAP_TYPE {
    int id = 0;
    bool open = false;
};

/// Keeps which places of the map are open.
class MapManager : public Singleton<MapManager> {
public:
    static constexpr int kCount = 10;

    /// Opens a closed place and saves.
    void openMap(int id);
    MAP_TYPE getMap(int id) const { return copyRecord(places_, id); }
    std::vector<MAP_TYPE>& places() { return places_; }

    /// The place opened last in this run, or 0.
    int getNewOpenMap() const { return newOpenMap_; }
    void setNewOpenMap(int id) { newOpenMap_ = id; }
    /// The place chosen last on the map.
    int getCurrentMap() const { return currentMap_; }
    void setCurrentMap(int id) { currentMap_ = id; }

private:
    std::vector<MAP_TYPE> places_ = numberedRecords<MAP_TYPE>(kCount);
    int newOpenMap_ = 0;
    int currentMap_ = 1;
};

}  // namespace game
