#pragma once

#include "game/framework/base_view.h"

namespace game {

/// A monologue: lines typed one after another on the dimmed screen. After the last the parent hears
/// "game_dubai".
class DuBaiView : public BaseView {
public:
    /// Tells `count` lines, whose keys are the prefix and the numbers from `first` on.
    virtual void onRun(std::string prefix, int first, int count);
    void showByName(std::string_view key);

    bool onTouchBegan(const Touch& touch) override;

protected:
    using BaseView::onRun;

private:
    void addSetting();
    void showLineAfter(float seconds);
    void finish();

    std::string keyPrefix_;
    int currentLine_ = 0;
    int endLine_ = 0;
};

}  // namespace game
