#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The home screen's more-games button: a frame of changing icons, which opens the more-apps page.
class MoreGamesView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;
    /// Gives the frame its changing icon and the spark that runs round it.
    void addAction();

private:
    /// The frame slides in after a second, and three promoted apps spring from it.
    void enterWithApps();
};

/// Its small twin on the HUD.
class MoreGamesBtnView : public MoreGamesView {
public:
    /// The button has no words, so there is nothing to change.
    void changeLanguage() {}

private:
    void onRun() override;
};

}  // namespace game
