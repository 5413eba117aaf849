#pragma once

#include "game/framework/base_view.h"

// The two ways in which the game asks to be rated.
namespace game {

/// Decides when the rating prompt has its turn.
class PingFenManager : public Singleton<PingFenManager> {
public:
    /// The saved setting that says the player confirmed the prompt.
    static constexpr const char* kRatedKey = "has_pingfen";

    /// Called whenever level 1 is built. Every third time it shows the prompt and answers true, until the
    /// player has once confirmed it.
    bool check_add_pingfen();
    /// The builds of level 1 since the prompt's last turn.
    int getChuXianLevel() const { return builds_; }
    void setChuXianLevel(int builds) { builds_ = builds; }

private:
    int builds_ = 0;
};

/// The prompt that asks for a rating.
class PingFenView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;

    bool answered_ = false;
};

/// The rate-us button in the bottom right corner of the home screen and the stage.
class RateUsView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override { return pickClickNode(touch, {"common"}) != nullptr; }
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
};

}  // namespace game
