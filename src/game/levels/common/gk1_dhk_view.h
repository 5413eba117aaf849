#pragma once

#include "game/levels/common/dui_hua_view.h"

namespace game {

/// The story pop-up of level 1. It leaves by itself once its line is closed; the level then hears the line's
/// number, "1" or "2".
class KELUGK1DHKView : public DuiHuaView {
public:
    /// "dialog_1" tells the welcome, "dialog_2" the line after the choice.
    void callback(const std::string& event) override;
    void showDialog(int line) override;

protected:
    void onLineClosed(const Node& line) override;
};

}  // namespace game
