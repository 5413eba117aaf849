#pragma once

#include "game/framework/drop_view.h"
#include "game/levels/gk4/hairstyle.h"

namespace game {

/// The pop-up with the four hairstyle cards. Its OK button hands the choice to the salon.
class KELUGK4XuanZeView : public DropView {
public:
    bool onTouchBegan(const Touch& touch) override;

protected:
    void onRun() override;

private:
    std::vector<Node*> cards() const { return ui().part("root").children(); }
    void choose(Node& card);
    void confirm(Node& button);

    int chosenType_ = Hairstyle::kWaves;
    bool okEnabled_ = false;
};

}  // namespace game
