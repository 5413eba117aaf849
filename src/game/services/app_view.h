#pragma once

#include "engine/widgets/scroll_view.h"
#include "game/services/promotion_view.h"

namespace game {

/// The more-apps page: one row of new apps above a grid of hot ones, which scrolls.
class AppView : public PromotionPopup {
public:
    AppView() : PromotionPopup(kAppView, "removed_app_view") {}
    /// Puts one above everything; it stays through a switch of screens.
    static void open() { Engine::current().scene().add<AppView>(); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    void buildPage();
    Node& newSlots() const { return ui().part("gundong/xin"); }
    Node& hotRows() const { return ui().part("gundong/gengduo"); }

    void getHttp() override;
    void startFilling() override { addXin(0); }
    void fitPageToGrid();

    // The filling, in its order: a slot of the new row, the grid, a row of it, a slot of that row.
    void addXin(int newSlotIndex);
    void addGengDuo() { addGengDuoCeng(0); }
    void addGengDuoCeng(int hotRow);
    void addGengDuoIcon(int hotRow, int hotSlotIndex);

    /// One app on its way into its slot.
    struct Entry {
        Node& slot;
        const AppList& list;
        int index;
        bool hasBadge;
        std::function<void()> fillNext;
    };
    void addIcon(const Entry& entry, bool firstTry);

    void openAppAt(Vec2 point) const;

    Ref<ScrollView> scrollView_;
    Ref<> closeBar_;
    Ref<> spinner_;
    int hotRowCount_ = 0;
    bool layoutPending_ = true;
    bool scrollable_ = false;
};

}  // namespace game
