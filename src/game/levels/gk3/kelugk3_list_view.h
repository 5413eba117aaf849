#pragma once

#include "game/framework/auto_move_list_view.h"

namespace game {

/// What the tailoring's side band can hold.
enum class KELUGK3_LIST { None = 1, Patterns = 2, Sequins = 3, Brooches = 4, Trousers = 5, Shoes = 6 };

/// The band of trims, trousers and shoes.
class KELUGK3ListView : public SideListView {
public:
    void addList(KELUGK3_LIST kind);
};

/// An item of that band: a tap stores it and has the level put it on.
class KELUGK3ListIconView : public ListIconView {
public:
    void onClick() override;
};

}  // namespace game
