#pragma once

#include "game/framework/drop_view.h"

namespace game {

/// A template for a screen that ends a step with story lines. Until its placeholder file exists it is empty.
class StepEndView : public DropView {
public:
    void showDialog(int line);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override { onDropEnd(touch); }

protected:
    void onRun() override;
};

}  // namespace game
