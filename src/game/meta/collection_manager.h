#pragma once

#include "game/core/singleton.h"
#include "game/meta/records.h"

namespace game {

/// One collection card.
struct COLLECT_TYPE {
    int id = 0;
    int value = 0;
    /// Owned.
    bool open = false;
};

/// Keeps which collection cards the player owns.
class CollectionManager : public Singleton<CollectionManager> {
public:
    static constexpr int kCount = 12;

    CollectionManager() { initCollect(); }

    /// Called at every use of a tool or a list item. None of them earns a card.
    void openCollect() {}
    COLLECT_TYPE getCollect(int id) const { return copyRecord(cards_, id); }
    std::vector<COLLECT_TYPE>& cards() { return cards_; }

private:
    void initCollect() {
        for (int id = 1; id <= kCount; ++id) cards_.push_back({.id = id, .value = 5 + 100 * (id - 1)});
    }

    std::vector<COLLECT_TYPE> cards_;
};

}  // namespace game
