#pragma once

#include "game/services/promotion_view.h"

namespace game {

/// The exit dialog that the back key opens: stay, quit, or look at three of the maker's other apps.
class TuiChuView : public PromotionDialog {
public:
    TuiChuView() : PromotionDialog(kExitDialog, "removed_tuichu_view") {}

private:
    void onRun() override;
    void onEnter() override;
    std::optional<int> touchPriority() const override { return TouchPriority::kExitDialog; }
    const AppList& list() const override { return manager().tuiChuApps(); }
    void startFilling() override;
    void addIcon(Node& slot, int index) override;
    bool isSlotHit(const Node& slot, Vec2 point) const override;
    void onButton(const std::string& name) override;

    /// Holds one spinner for each slot, under the slot's tag.
    Ref<> spinners_;
};

}  // namespace game
