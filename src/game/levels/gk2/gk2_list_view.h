#pragma once

#include "game/framework/auto_move_list_view.h"

namespace game {

enum class KELUGK2_LIST { None = 1, Colours = 2, Patterns = 5, Corsages = 6, Decorations = 7, Shoes = 8 };

/// An item of level 2. A tap stores it and has the level show it; colours are only dragged.
class KELUGK2ListIconView : public ListIconView {
public:
    using ListIconView::onClick;
    void onClick() override;
};

/// The item band of level 2, a child of the level's view.
class KELUGK2ListView : public SideListView {
public:
    void addList(KELUGK2_LIST kind);

protected:
    // A colour is pulled out and carried to the mannequin's top or skirt.
    void onListDropBegan(const Touch& touch) override;
    void onListDropMoved(const Touch& touch) override;
    void onListDropEnded(const Touch& touch) override;

private:
    void dyeAt(Vec2 tip, int colour);
    void finishDyeing(const Node& part);
};

}  // namespace game
