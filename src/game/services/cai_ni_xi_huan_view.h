#pragma once

#include "game/services/promotion_view.h"

namespace game {

/// "You may also like": the panel of hot apps that comes up over the stage. It belongs on `UiLayer`.
class CaiNiXiHuanView : public PromotionDialog {
public:
    CaiNiXiHuanView() : PromotionDialog(kStagePanel, kStagePanel) {}

private:
    void onRun() override;
    const AppList& list() const override { return manager().huoBaoApps(); }
    void addIcon(Node& slot, int index) override;
    void onButton(const std::string& name) override;

    Ref<> spinner_;
};

}  // namespace game
