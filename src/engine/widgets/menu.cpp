/*
 * Turns touches into taps: the item under the finger is remembered when the touch begins and
 * activated only if the same item is under it at the end.
 */
#include "engine/widgets/menu.h"

namespace engine {

bool Menu::onTouchBegan(const Touch& touch) {
    pressed_ = itemAt(touch.location);
    return pressed_ != nullptr;
}

void Menu::onTouchEnded(const Touch& touch) {
    if (pressed_ && pressed_ == itemAt(touch.location)) pressed_->activate();
}

MenuItem* Menu::itemAt(Vec2 location) {
    MenuItem* topMost = nullptr;
    for (Node* node : drawOrder()) {
        auto* item = dynamic_cast<MenuItem*>(node);
        // Later nodes are drawn in front, so the last match wins.
        if (item && item->isShown() && item->boundingBox().contains(fromWorld(location))) topMost = item;
    }
    return topMost;
}

}  // namespace engine
