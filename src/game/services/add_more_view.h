#pragma once

#include "game/services/promotion_view.h"

namespace game {

/// The three promoted apps that spring from the home screen's more-games button: a new one and two hot ones.
class AddMoreView : public PromotionView {
public:
    /// Shows the apps, with their entrance.
    void play_anim();
    /// As much of an app's name as is written under its icon.
    static std::string labelFor(std::string_view appName);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    void startFilling() override;
    /// Goes on to the next slot.
    void addIcon();
    void addIcon(Node& slot, const AppList& list, int index);
    void wobbleInTurn();
    std::vector<Node*> slots() const { return ui().part("root").children(); }
    void setLabel(const Node& slot, std::string text);

    RandomOrder hotOrder_;
    int filledCount_ = 0;
};

}  // namespace game
