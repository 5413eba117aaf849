#pragma once

#include "game/framework/move_tool_view.h"

namespace game {

/// Level 1, the boutique: the player pages through three young designers and taps her heroine.
class KELUGK1View : public MoveToolView {
public:
    /// "1": the welcome is over. "show": a heroine is chosen. "2": the closing line is over.
    void callback(const std::string& event) override;

protected:
    void onRun() override;
    void onToolClick(const Touch& touch) override;

private:
    void open();
    void letThemBlink();
    void bobArrows();
    void askForChoice();
    void celebrateChoice();
    void openDialogue(const std::string& event);
};

}  // namespace game
