#pragma once

#include "game/framework/drop_view.h"
#include "game/framework/list_icon_view.h"

namespace game {

/// What the self-scrolling band and the table of items have in common.
class ItemListView : public DropView {
public:
    using Icons = std::vector<std::shared_ptr<ListIconView>>;

    /// Whether items can be pulled out of the list.
    bool getIsDroped() const { return isDroped_; }
    void setIsDroped(bool droped) { isDroped_ = droped; }

protected:
    /// No item takes less room than this along its list.
    static constexpr float kLeastCell = 100;

    /// The steps of pulling the click node out.
    virtual void onListDropBegan(const Touch& touch);
    virtual void onListDropMoved(const Touch& touch);
    virtual void onListDropEnded(const Touch& touch);

    /// The area that holds the items.
    Node& area() const { return ui().part("quyu"); }
    static bool isLocked(const ListIconView& icon);
    /// The tapped OK button sparkles and shrinks away.
    static void dismissOk(Node& button, std::string_view sound);

private:
    bool isDroped_ = false;
};

}  // namespace game
