/*
 * Runs the level as a chain of events that all pass through callback(). The welcome, or on later
 * visits a direct call, leads to "1", which asks for a choice; a tap on a heroine leads to "show",
 * which celebrates and opens the second dialogue; its closing leads to "2" and the final
 * particles. The chosen number is kept in the game data for the views that dress her.
 */
#include "game/levels/common/gk1_view.h"

#include "engine/actions/actions.h"
#include "engine/text/label.h"
#include "game/core/data_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/language_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/common/gk1_dhk_view.h"

namespace game {
namespace {

constexpr const char* kPages[] = {"tool/tool1", "tool/tool2", "tool/tool3"};

struct PageArrow {
    const char* name;
    Vec2 bob;
};

constexpr PageArrow kArrows[] = {{"left", {-30, 0}}, {"right", {30, 0}}};

}  // namespace

void KELUGK1View::onRun() {
    loadBackground("q_csb/1_bj.csb", 0, ALIGNTYPE::Bottom);
    loadUI("q_csb/1.csb", ALIGNTYPE::Bottom, SCALETYPE::Fit);
    setMaxPage(std::size(kPages));
    // There is nothing to the left of the first page.
    if (Node* left = ui().child("left")) left->setVisible(false);
    auto& prompt = ui().part<Label>("text_choose");
    prompt.setVisible(false);
    prompt.setText(LanguageManager::getInstance().getInfo("1_3"));
    open();
    letThemBlink();
    bobArrows();
}

void KELUGK1View::open() {
    // The flag must be read before the next statement clears it. Nonzero means a first visit,
    // which gets the welcome; later ones go straight to the choice.
    const bool firstVisit = data().getFirstGameKELUGAME() != 0;
    data().setFirstGameKELUGAME(0);
    after(0.1f, [this] { clearEvent(true); });
    after(1.1f, [this, firstVisit] { firstVisit ? openDialogue("dialog_1") : callback("1"); });
}

void KELUGK1View::letThemBlink() {
    for (const char* overlay : {"biyan", "biyan2"}) {
        for (const char* page : kPages) {
            if (Node* closedEyes = GameHelper::getChildFromNodeByName(ui().child(page), overlay))
                EffectManager::addZhaYan(*closedEyes);
        }
    }
}

void KELUGK1View::bobArrows() {
    for (const auto& [name, bob] : kArrows) {
        // The second move undoes the first, so the arrow is back at its place after 1.5 seconds
        // and does not drift.
        if (Node* arrow = ui().child(name)) arrow->run(forever(moveBy(0.75f, bob), moveBy(0.75f, -bob)));
    }
}

void KELUGK1View::callback(const std::string& event) {
    if (event == "1") askForChoice();
    if (event == "show") celebrateChoice();
    if (event == "2") ParManager::addTongGuanPar();
}

void KELUGK1View::askForChoice() {
    Node& prompt = ui().part("text_choose");
    prompt.setVisible(true);
    prompt.setScale(0);
    // From zero the prompt first grows to 0.9, then swings between 0.85 and 0.9 until
    // celebrateChoice() stops it.
    prompt.run(forever(scaleTo(0.75f, 0.9f), scaleTo(0.75f, 0.85f)));
    SoundManager::getInstance().playAddTool();
    clearEvent(false);
}

void KELUGK1View::onToolClick(const Touch& /*touch*/) {
    initTool();
    onToolClickJump();
    const Node& tapped = *getClickNode();
    // Whatever else was tapped gets only the two calls above. The tag of a "ren" node is the
    // heroine's number, from which SaveFaceView builds picture names, so it has to match the
    // numbering of the pictures.
    if (tapped.name() != "ren") return;
    data().setSelectRenKELUGAME(tapped.tag());
    callback("show");
}

void KELUGK1View::celebrateChoice() {
    Node& prompt = ui().part("text_choose");
    // The swinging has no end of its own, so it is stopped before the prompt fades.
    prompt.stopAllActions();
    prompt.run(fadeOut(0.5f));
    for (const char* side : {"left_par", "right_par"})
        ParManager::addNodeParticle("Quiltmoor/touding.plist", ui().part(side));
    SoundManager::getInstance().playEffect("Quiltmoor/renrenhappy.mp3");
    SoundManager::getInstance().playEffect("Quiltmoor/yahaha.mp3");
    for (const PageArrow& arrow : kArrows) {
        if (Node* button = ui().child(arrow.name)) button->run(fadeOut(0.5f));
    }
    clearEvent(true);
    after(1.5f, [this] { openDialogue("dialog_2"); });
}

void KELUGK1View::openDialogue(const std::string& event) { add<KELUGK1DHKView>().callback(event); }

}  // namespace game
