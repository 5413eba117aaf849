#pragma once

#include "game/framework/auto_move_list_view.h"

namespace game {

/// One jacket style on its swing tag.
class KELUGK3YangShiListIconView : public ListIconView {
public:
    void addFile(const std::string& file, float scale) override;
    void onClick() override;
    /// A tag has no mark; the jacket that was chosen last time bounces once instead.
    void bounce();
};

/// The band of jacket styles. A second after a tap its parent hears "select_yangshi_over".
class KELUGK3YangShiListView : public AutoMoveListView {
public:
    void addList();
    /// Hangs the icon's jacket on its tag.
    static void addSUISprite(KELUGK3YangShiListIconView& icon);
    void choose(const ListIconView& icon);

protected:
    void onRun() override;
};

/// One folded cloth.
class KELUGK3YanSeListIconView : public ListIconView {
public:
    void onClick() override;
};

/// The band of cloths. One is tapped, or dragged onto the table; then its parent hears "select_yanse_over".
class KELUGK3YanSeListView : public AutoMoveListView {
public:
    void addList();
    void choose(const ListIconView& icon);

protected:
    void onRun() override;
    void onListDropBegan(const Touch& touch) override;
    void onListDropMoved(const Touch& touch) override;
    void onListDropEnded(const Touch& touch) override;

private:
    /// The spot on the parent's table where a dragged cloth is put down, or null.
    Node* dropSpot() const;
};

}  // namespace game
