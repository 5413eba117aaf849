#pragma once

#include "game/core/singleton.h"
#include "game/meta/records.h"

namespace game {

/// One trophy, and where its cup stands in the trophy room.
struct TROPHY_TYPE {
    int id = 0;
    int x = 0;
    int y = 0;
    /// Won.
    bool open = false;

    bool isPlaced() const { return x != 0 || y != 0; }
};

/// Keeps which trophies are won and where the player has put them.
class TrophyManager : public Singleton<TrophyManager> {
public:
    static constexpr int kCount = 9;

    /// Wins a trophy and saves. It is celebrated at the next screen switch.
    void openTrophy(int id);
    /// When a trophy waits to be celebrated, puts up its pop-up and answers true.
    bool getIsNewOpenTrophy() const;
    void changeTrophyPosition(int id, int x, int y);
    TROPHY_TYPE getTrophy(int id) const { return copyRecord(trophies_, id); }
    std::vector<TROPHY_TYPE>& trophies() { return trophies_; }

    /// The trophy that waits to be celebrated, or 0.
    int getNewOpenTrophy() const { return newOpenTrophy_; }
    void setNewOpenTrophy(int id) { newOpenTrophy_ = id; }

private:
    std::vector<TROPHY_TYPE> trophies_ = numberedRecords<TROPHY_TYPE>(kCount);
    int newOpenTrophy_ = 0;
};

}  // namespace game
