#pragma once

#include "game/framework/base_view.h"

// What a timed mini-game needs around it. Each view reports one event to its parent and removes itself.
namespace game {

/// The clapperboard that starts a game: "game_start".
class GameStartView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;

protected:
    void onRun() override;

private:
    bool touchable_ = false;
};

/// The count from three, which takes every touch: "game_action_over".
class GameActionView : public BaseView {
public:
    bool onTouchBegan(const Touch&) override { return true; }

protected:
    void onRun() override;
};

/// A clock whose hand goes round once, and which can be pushed out of the way: "game_time_timeout".
class GameTimeView : public BaseView {
public:
    /// Shows the clock and starts it.
    void setTotalTime(float seconds);
    /// Takes the clock away.
    void stop_time();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;

private:
    Node& clock() const { return ui().part("biao"); }

    bool stopped_ = false;
};

/// The panel with the outcome of a game, which drops in and is closed by its button.
class GameResultView : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;

protected:
    explicit GameResultView(bool won) : won_(won) {}
    void onRun() override;

private:
    bool won_;
    bool touchable_ = false;
};

/// Reports "game_win" at the tap.
class GameWinView : public GameResultView {
public:
    GameWinView() : GameResultView(true) {}
};

/// Reports "game_default" once it has gone.
class GameDefaultView : public GameResultView {
public:
    GameDefaultView() : GameResultView(false) {}
};

/// An upright progress bar at the bottom right with a marker that climbs it: "loading_full" or
/// "loading_null".
class GameLoadingBarView : public BaseView {
public:
    enum class CountMode { Up = 0, Down = 1 };

    explicit GameLoadingBarView(CountMode mode = CountMode::Up, int count = 0)
        : countMode_(mode), count_(count) {}

    void setTotalCount(int total);
    void addCount(int delta);
    /// Picks the marker's picture, 1 or 2; 0 hides it.
    virtual void setZhuangShiTextureWithTag(int tag);
    void removeLoadingBar();

protected:
    void onRun() override { load("q_csb/game_jdt_rb.csb", ALIGNTYPE::BottomRight); }
    virtual void moveMarker(float percent);
    virtual Vec2 wayOut() const { return {200, 0}; }
    void load(std::string_view file, ALIGNTYPE align);
    void showMarker(int tag);

private:
    void showPercent(float percent);
    float percent() const;

    CountMode countMode_;
    int count_;
    int totalCount_ = 0;
    bool leaving_ = false;
};

/// The same across the top of the window, with a marker that stays where it is.
class GameLoadingBarTCView : public GameLoadingBarView {
public:
    using GameLoadingBarView::GameLoadingBarView;
    /// Picks the marker's picture, 1 to 3.
    void setZhuangShiTextureWithTag(int tag) override;

protected:
    void onRun() override;
    void moveMarker(float /*percent*/) override {}
    Vec2 wayOut() const override { return {0, 400}; }
};

}  // namespace game
