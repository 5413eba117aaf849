#pragma once

#include "game/framework/drop_view.h"

namespace game {

/// The cutting table of level 2. The player carries the scissors to the mark; they cut the gown out by
/// themselves, and the level hears "zhizuo_over".
class KELUGK2ZhiZuoView : public DropView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override { onDropEnd(touch); }

protected:
    void onRun() override;

private:
    void startCut();
    void snip();
    void scatterBits();
    void liftOffcuts();
};

}  // namespace game
