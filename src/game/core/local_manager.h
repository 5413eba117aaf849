#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/core/singleton.h"

namespace game {

/// Knows under which keys the managers' state is kept between runs. Of the records (map places, cards,
/// trophies, stamps) it writes only what changed in this run, so that another copy of the game on the same
/// folder keeps the records that it opened meanwhile.
class LocalManager : public Singleton<LocalManager> {
public:
    /// Hands every stored value to its manager, the language first.
    void readLocal();

    void writeLocal_Language();
    void writeLocal_Map();
    void writeLocal_Collect();
    void writeLocal_Trophy();
    void writeLocal_Daily();
    void writeLocal_Sound();

private:
    /// Each record's value as this run last read or wrote it, flags as 0 and 1.
    std::map<std::string, int, std::less<>> recorded_;
    /// The stored values are being taken in.
    bool reading_ = false;
};

}  // namespace game
