#pragma once

#include "game/framework/base_view.h"

namespace game {

/// A row of cards for the show stage, whose child it is: four sets, then four kinds of roaming sparkle.
class PIMSOGAMEZhanShiToolView : public SUIView {
public:
    /// Raises the cards one after another.
    void showUI();
    bool onTouchBegan(const Touch& touch) override;

protected:
    void onRun() override;

private:
    void select(Node& card);
    Node& row() const { return ui().part("bg"); }

    bool inputEnabled_ = false;
    /// 0 until a card is picked.
    int selectedTag_ = 0;
};

}  // namespace game
