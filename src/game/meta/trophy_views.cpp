/*
 * Runs the celebration of a new trophy and the trophy room, where node tags serve as trophy ids.
 * TrophyOpenView shows the cup whose tag is the waiting id, clears that id and changes to the room
 * after four seconds. TrophyView shows the won cups at the places TrophyManager keeps for them,
 * and a finished drag stores the new place there.
 */
#include "game/meta/trophy_views.h"

#include "engine/actions/actions.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/framework/head_manager.h"
#include "game/meta/trophy_manager.h"

namespace game {
namespace {

constexpr const char* kCup = "jiangbei";
constexpr const char* kPlaceholder = "jiangbeihui";
constexpr const char* kGlow = "guang";
// Higher than kPutDownZ, so that a cup being dragged is drawn over those already put down.
constexpr int kCarriedZ = 100;
constexpr int kPutDownZ = 1;

TrophyManager& trophies() { return TrophyManager::getInstance(); }

bool isWon(const Node& cup) { return trophies().getTrophy(cup.tag()).open; }

// Fractions are cut off: a cup at (120.7, 85.2) is stored as (120, 85). A place stored as (0, 0)
// reads as not placed in isPlaced().
void storePlace(const Node& cup) {
    trophies().changeTrophyPosition(cup.tag(), static_cast<int>(cup.position().x),
                                    static_cast<int>(cup.position().y));
}

Vec2 keptInWindow(Vec2 point) {
    return {std::clamp(point.x, 0.0f, windowSize().width), std::clamp(point.y, 0.0f, windowSize().height)};
}

}  // namespace

void TrophyOpenView::onRun() {
    addGrayLayer();
    loadUI("6_open.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    onJiangBei();
    // onJiangBei() finds the cup by this id, so the id is cleared only afterwards; the other way
    // round, the new cup would be hidden.
    trophies().setNewOpenTrophy(0);
    Node& glow = ui().part(kGlow);
    // The glow turns from the start but is seen only when onJiangBei()'s sequence shows it, once
    // the cup has grown to full size.
    glow.setVisible(false);
    glow.run(EffectManager::spin(2));
    after(4, [this] {
        ScreenManager::getInstance().changeScene(CURRENTSCENE::Trophies, false);
        // Comes last, as it may free this view.
        removeFromParent();
    });
    SoundManager::getInstance().playEffect("hecai.mp3");
}

void TrophyOpenView::onJiangBei() {
    for (Node* cup : ui().childrenNamed(kCup)) {
        cup->setVisible(cup->tag() == trophies().getNewOpenTrophy());
        if (!cup->isVisible()) continue;
        SoundManager::getInstance().playEffect("lingling.mp3");
        ui().add<ParticleSystem>("particle/wancheng/particle_xingxing.plist").setPosition(cup->position());
        // Set before the action runs, so that the cup grows from nothing. It reaches full size in
        // half a second, then swings between 1.2 and 0.8, one second to a round.
        cup->setScale(0);
        cup->run(sequence(scaleTo(0.5f, 1, Ease::BackOut),
                          call([this] { ui().part(kGlow).setVisible(true); }),
                          forever(scaleTo(0.5f, 1.2f, Ease::BackOut), scaleTo(0.5f, 0.8f, Ease::BackOut))));
    }
}

void TrophyView::onRun() {
    loadBackground("6_bj.csb");
    loadUI("6.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    showOpenTrophy();
    placeCups();
}

void TrophyView::showOpenTrophy() {
    for (Node* cup : ui().childrenNamed(kCup)) {
        cup->setVisible(isWon(*cup));
        if (cup->tag() == trophies().getNewOpenTrophy()) ParManager::addChuXianParticle(*cup);
    }
    for (Node* placeholder : ui().childrenNamed(kPlaceholder)) placeholder->setVisible(!isWon(*placeholder));
}

void TrophyView::placeCups() {
    for (Node* cup : ui().childrenNamed(kCup)) {
        const TROPHY_TYPE trophy = trophies().getTrophy(cup->tag());
        if (!trophy.open) continue;
        if (trophy.isPlaced()) {
            cup->setPosition({static_cast<float>(trophy.x), static_cast<float>(trophy.y)});
            continue;
        }
        // The first cup shows, once, that cups can be moved.
        if (trophy.id == 1) HeadManager::addMoveHead(*cup, windowSize().centre());
        // A won cup without a stored place stays where the layout has it. Storing that place makes
        // isPlaced() true on the next visit, so the hint does not come back.
        storePlace(*cup);
    }
}

bool TrophyView::onTouchBegan(const Touch& touch) {
    lastTouch_ = touch.location;
    // Without this, a touch that misses every cup would leave the last one to be dragged by
    // onTouchMoved().
    setClickNode(nullptr);
    for (Node* cup : ui().childrenNamed(kCup)) {
        if (!isWon(*cup) || !getIsClickNode(cup, touch.location)) continue;
        HeadManager::removeMoveHead();
        setClickNode(cup);
        cup->setZ(kCarriedZ);
        return true;
    }
    return false;
}

void TrophyView::onTouchMoved(const Touch& touch) {
    Node* cup = getClickNode();
    if (!cup) return;
    // A mouse can leave the window; a cup that went with it would be lost for good.
    const Vec2 finger = keptInWindow(touch.location);
    // Both points are converted before they are subtracted, so the cup keeps its distance from the
    // finger and follows it at any scale of the parent: at scale 2, a move of 30 in the window
    // shifts the cup by 15.
    cup->setPosition(cup->position() + cup->worldToParent(finger) - cup->worldToParent(lastTouch_));
    // Keeps the limited point, not the touch. In a window 640 wide, a finger going from 630 to 700
    // moves the cup by 10; back at 650 it moves nothing, and at 620 it moves the cup by -20, so
    // both meet again.
    lastTouch_ = finger;
}

void TrophyView::onTouchEnded(const Touch& /*touch*/) {
    Node* cup = getClickNode();
    if (!cup) return;
    cup->setZ(kPutDownZ);
    storePlace(*cup);
}

}  // namespace game
