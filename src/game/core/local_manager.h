#pragma once

#include "game/core/singleton.h"

namespace game {

/// Knows under which keys the managers' state is kept between runs.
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
};

}  // namespace game
