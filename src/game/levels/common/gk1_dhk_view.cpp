/*
 * Turns the level's two dialogue events into line numbers and sends the number back once the
 * pop-up has been removed. Other events are ignored, and a closed line with another tag leaves the
 * pop-up in place.
 */
#include "game/levels/common/gk1_dhk_view.h"

#include "game/levels/common/dialogue_boxes.h"

namespace game {
namespace {

constexpr int kWelcomeLine = 1;
constexpr int kChosenLine = 2;

}  // namespace

void KELUGK1DHKView::callback(const std::string& event) {
    if (event == "dialog_1") tell(kWelcomeLine);
    if (event == "dialog_2") tell(kChosenLine);
}

void KELUGK1DHKView::showDialog(int line) { dialogue::show(ui(), line, dialogue::Match::TagAlone); }

void KELUGK1DHKView::onLineClosed(const Node& line) {
    const int number = line.tag();
    if (number != kWelcomeLine && number != kChosenLine) return;
    // The number is captured by value, because the callback runs later and must not depend on the
    // label.
    removeSUINode(*this, ADD_UI_TYPE::Pop, [this, number] { tellParent(std::to_string(number)); });
}

}  // namespace game
