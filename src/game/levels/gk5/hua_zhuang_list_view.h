#pragma once

#include "game/framework/auto_move_list_view.h"
#include "game/levels/gk5/make_up_tools.h"

namespace game {

class KELUGK5HuaZhuangView;

/// One item of a make-up list. Choosing it puts it on her, or gets its brush ready; item 0 stands for none.
class KELUGK5HuaZhuangListIconView : public ListIconView {
public:
    using ListIconView::onClick;
    void onClick() override;

private:
    KELUGK5HuaZhuangView& level() const;
    void putOn(const MakeUpTool& tool) const;
    void loadBrush(const MakeUpTool& tool) const;
    void wipeOff(const MakeUpTool& tool) const;
};

/// The item band of the make-up level, which is its parent.
class KELUGK5HuaZhuangListView : public SideListView {
public:
    void addList(KELUGK5HuaZhuang_LIST kind);
};

}  // namespace game
