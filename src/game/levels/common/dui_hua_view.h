#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The story pop-up: the screen dims, the speaker fades in and one line is typed. When the player has closed
/// it, the parent hears the line's key, such as "3_5", and removes the pop-up.
class DuiHuaView : public BaseView {
public:
    /// Tells the line whose number the text is.
    void callback(const std::string& line) override;
    virtual void showDialog(int line);

    bool onTouchBegan(const Touch& touch) override;

protected:
    void onRun() override;
    /// Fades the speaker in, then shows the line.
    void tell(int line);
    virtual void onLineClosed(const Node& line);
};

}  // namespace game
