/*
 * Keeps the picture that `showOnly` chose last as the one touch target, so `showOnly` has to run
 * before touches can count. The pictures' tags must equal the number values of `LANGUAGE_TYPE`.
 */
#include "game/framework/per_language_button.h"

#include "game/core/sound_manager.h"

namespace game {

void PerLanguageButton::showOnly(Node& pictures, LANGUAGE_TYPE language) {
    shown_ = pictures.childByTag(static_cast<int>(language));
    for (Node* picture : pictures.children()) picture->setVisible(picture == shown_);
}

bool PerLanguageButton::onTouchBegan(const Touch& touch) {
    setClickNode(getIsClickNode(shown_, touch.location) ? shown_.get() : nullptr);
    return getClickNode() != nullptr;
}

void PerLanguageButton::onTouchEnded(const Touch& touch) {
    if (!getIsClickNode(getClickNode(), touch.location)) return;
    SoundManager::getInstance().playClickToolDouDou();
    onTap();
}

}  // namespace game
