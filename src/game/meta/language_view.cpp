/*
 * Lets the player see and change the language. The bubble shows the entry for the current language
 * and opens the picker on a tap. The picker remembers the button under the finger and acts on
 * release: close removes the picker, and a language goes to pickLanguage, which stores it and
 * rebuilds the home screen.
 */
#include "game/meta/language_view.h"

#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/more_games_view.h"

namespace game {
namespace {

void pickLanguage(LANGUAGE_TYPE language) {
    SoundManager::getInstance().playClickToolDouDou();
    // Must come before the scene change, because the new home screen reads the current language
    // while it is being built.
    LanguageManager::getInstance().setCurrentLanguage(language);
    // Rebuilding the screen chooses every text and picture anew, and takes the picker away.
    ScreenManager::getInstance().changeScene(CURRENTSCENE::Home, true);
    ButtonLayer::getInstance().part<MoreGamesBtnView>("hud_more_games").changeLanguage();
}

}  // namespace

void LanguagePaoPaoView::onRun() {
    loadUI("language/language_paopao_shu.csb", ALIGNTYPE::BottomRight, SCALETYPE::Fit, kPopupDesign);
    addAction();
}

void LanguagePaoPaoView::addAction() {
    showOnly(ui().part("paopao"), LanguageManager::getInstance().getCurrentLanguage());
}

void LanguagePaoPaoView::onTap() { UiLayer::getInstance().add<LanguageView>(); }

void LanguageView::onRun() {
    addGrayLayer();
    loadUI("language/language.csb", ALIGNTYPE::Centre, SCALETYPE::Fit, kPopupDesign);
}

bool LanguageView::onTouchBegan(const Touch& touch) {
    pickClickNode(touch, {"close"});
    for (Node* button : ui().children()) {
        // Only looks while nothing is picked, so close takes precedence, and the first language
        // button under the finger wins over later ones.
        if (!getClickNode() && button->name() == "language" && getIsClickNode(button, touch.location))
            setClickNode(button);
    }
    return true;
}

void LanguageView::onTouchEnded(const Touch& /*touch*/) {
    const Node* button = getClickNode();
    if (!button) return;
    if (button->name() == "close") return removeFromParent();
    // Only language buttons get this far, so the tag can be cast to the enum.
    pickLanguage(static_cast<LANGUAGE_TYPE>(button->tag()));
}

}  // namespace game
