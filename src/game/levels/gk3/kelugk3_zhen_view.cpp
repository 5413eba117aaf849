/*
 * Runs a timing game in which one tap stops a bobbing hand and the height where it stopped decides
 * the outcome. A flag admits one tap at a time: it is set half a second after the pop-up opens,
 * cleared by the tap and set again only when a miss has played out. A hit leaves it cleared, moves
 * the hand to the needle and closes the pop-up.
 */
#include "game/levels/gk3/kelugk3_zhen_view.h"

#include "engine/actions/actions.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

// The hand bobs between these.
constexpr Vec2 kLow{666, 100};
constexpr Vec2 kHigh{666, 300};

/// Sets off towards the farther end.
void bobAgain(Node& hand) {
    // The ends are fixed places because the hand was stopped anywhere between them. From 150,
    // below the middle at 200, it goes up to 300, where a relative move of 200 would carry it to
    // 350.
    const bool upFirst = hand.position().y <= (kLow.y + kHigh.y) / 2;
    hand.run(forever(moveTo(2, upFirst ? kHigh : kLow), moveTo(2, upFirst ? kLow : kHigh)));
}

}  // namespace

void KELUGK3ZhenView::onRun() {
    addGrayLayer();
    SoundManager::getInstance().playEffect("tanchukuang.mp3");
    loadUI("q_csb/3_chuanzhen.csb", ALIGNTYPE::Bottom, SCALETYPE::FitWidth);
    after(0.5f, [this] {
        canTap_ = true;
        hand().run(forever(moveBy(2, kHigh - kLow), moveBy(2, kLow - kHigh)));
    });
}

bool KELUGK3ZhenView::onTouchBegan(const Touch& /*touch*/) {
    if (!canTap_) return true;
    canTap_ = false;
    hand().stopAllActions();
    const float height = hand().position().y;
    if (height >= tapMinY && height <= tapMaxY) {
        thread();
    } else {
        miss();
    }
    return true;
}

void KELUGK3ZhenView::miss() {
    SoundManager::getInstance().playEffect("Quiltmoor/hulaquanshibai.mp3");
    hand().run(sequence(moveBy(0.75f, {-60, 0}), moveBy(0.75f, {60, 0}), withNode(bobAgain)));
    // The wait equals the two swings of 0.75 seconds, so the next tap is taken when the hand is
    // bobbing again.
    after(1.5f, [this] { canTap_ = true; });
}

void KELUGK3ZhenView::thread() {
    clearEvent(true);
    hand().run(moveTo(1, {needleX, 233}));
    ParManager::addWanChengParticle(ui().part("par"), true);
    SoundManager::getInstance().playEffect("tanjinkuang.mp3");
    after(2, [this] { removeSUINode(*this, ADD_UI_TYPE::Pop, [this] { tellParent("zhen_over"); }); });
}

}  // namespace game
