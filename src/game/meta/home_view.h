#pragma once

#include "engine/widgets/loading_bar.h"
#include "game/framework/base_view.h"

namespace game {

/// The home screen: the title is wiped in, the couple arrives, and the start button drops from above.
class HomeView : public BaseView {
public:
    /// The wipe, one percent a frame.
    void update(float seconds) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    void addCornerViews();
    void waitInTheWings();
    void prepareTitle();
    void addAnimate();
    void followWipe();
    void finishTitle();
    void bringInCouple();
    void dropStartButton();
    void onStart();

    LoadingBar& title() const { return ui().part<LoadingBar>("biaoti"); }
    Node& startButton() const { return ui().part("kaishi"); }
    Node& heroine() const { return ui().part("ren1"); }
    Node& partner() const { return ui().part("ren2"); }
    /// Carries the sparks along the edge of the wipe.
    Node& rider() const { return ui().part("node_par"); }
};

}  // namespace game
