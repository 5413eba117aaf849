/*
 * Looks for its scene file first: without it an empty node becomes the UI and no dialogue is
 * prepared. With it, background, UI and dialogue boxes are set up in that order, and a new touch
 * goes to the dialogue.
 */
#include "game/levels/common/step_end_view.h"

#include "engine/files/resources.h"
#include "game/levels/common/dialogue_boxes.h"

namespace game {

void StepEndView::onRun() {
    constexpr const char* kPlaceholder = "q_csb/.csb";
    if (!Engine::current().resources().exists(kPlaceholder)) return setUINode(&add());
    loadBackground(kPlaceholder, -3);
    dialogue::prepare(loadUI(kPlaceholder, ALIGNTYPE::Centre, SCALETYPE::Fit));
}

void StepEndView::showDialog(int line) { dialogue::show(ui(), line); }

bool StepEndView::onTouchBegan(const Touch& touch) { return dialogue::closeOnTouch(ui(), touch); }

void StepEndView::onTouchMoved(const Touch& touch) {
    if (isCarrying()) onDropMove(touch);
}

}  // namespace game
