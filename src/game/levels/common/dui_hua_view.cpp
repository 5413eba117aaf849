/*
 * Shows a single spoken line in a pop-up. The parent starts it through callback(), which brings in
 * the speaker and then the box; a touch goes to the dialogue functions, and their report of a
 * closed line ends in onLineClosed(). Subclasses change how the line is found and what its closing
 * does.
 */
#include "game/levels/common/dui_hua_view.h"

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/sound_manager.h"
#include "game/levels/common/dialogue_boxes.h"

namespace game {

void DuiHuaView::onRun() {
    addGrayLayer();
    SoundManager::getInstance().playEffect("dhk_kai.mp3");
    loadUI("q_csb/1_dialog.csb", ALIGNTYPE::Bottom, SCALETYPE::Fit);
    EffectManager::addZhaYan(ui().part("biyan"));
    dialogue::prepare(ui());
    ui().part("ren").setVisible(false);
}

void DuiHuaView::callback(const std::string& line) { tell(GameHelper::StringToInt(line)); }

void DuiHuaView::tell(int line) {
    // The speaker is made transparent while still hidden, or it would flash up before fading in.
    // Delay and fade add up to the one second after which the line is shown.
    ui().part("ren").run(sequence(delay(0.5f), fadeOut(0), show(), fadeIn(0.5f)));
    after(1, [this, line] { showDialog(line); });
}

void DuiHuaView::showDialog(int line) { dialogue::show(ui(), line); }

bool DuiHuaView::onTouchBegan(const Touch& touch) {
    dialogue::closeOnTouch(ui(), touch, [this](const Node& line) { onLineClosed(line); });
    return true;
}

void DuiHuaView::onLineClosed(const Node& line) { tellParent(dialogue::keyOf(line)); }

}  // namespace game
