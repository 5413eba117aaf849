#pragma once

#include "game/framework/auto_move_list_view.h"

namespace game {

/// The salon's kinds of list.
enum class KELUGK4_LIST { Colours = 2, Accessories = 3 };

/// A dye or a clip in the salon's list.
class KELUGK4ListIconView : public ListIconView {
public:
    void addFile(const std::string& file, float scale) override;
    using ListIconView::onClick;
    void onClick() override;
};

/// The salon's item list: the dyes, and after them the clips. It is a child of the salon's screen.
class KELUGK4ListView : public SideListView {
public:
    void addList(KELUGK4_LIST kind);
};

}  // namespace game
