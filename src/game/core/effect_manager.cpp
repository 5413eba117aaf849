/*
 * Builds the shared animations, some returned as actions for the caller to run, others started at
 * once on a given node. The second kind partly reuses the first: playPulse runs pulse, and a tool
 * that has flown in goes on with swing. No state is kept here, since whatever is in progress lives
 * in the actions of the node. The endless ones therefore last until those actions are stopped. The
 * full-window covers go into the effect layer and remove themselves when done.
 */
#include "game/core/effect_manager.h"

#include <cstdlib>

#include "engine/actions/actions.h"
#include "game/app/layers.h"
#include "game/core/design.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

Sprite& coverWindow(std::string_view picture, int opacity) {
    auto& cover = EffectLayer::getInstance().addChild(make<Sprite>(picture), EffectLayer::kCurtainZ);
    cover.setPosition(windowSize().centre());
    cover.setScale(cover.size().scaleTo(windowSize()));
    cover.setOpacity(opacity);
    return cover;
}

}  // namespace

Action EffectManager::whoosh() {
    return call([] { SoundManager::getInstance().playAddTool(); });
}

// The opacity drops to 0 before the node is shown, so it does not flash up at full strength first.
Action EffectManager::appear(float seconds) { return sequence(fadeOut(0), show(), fadeIn(seconds)); }

Action EffectManager::pulse(float secondsEachWay) {
    return forever(scaleTo(secondsEachWay, 1.05f), scaleTo(secondsEachWay, 1));
}

Action EffectManager::hop() { return jumpBy(0.5f, {}, 50); }

Action EffectManager::swing(float degrees) {
    return forever(rotateTo(0.5f, -degrees), rotateTo(0.5f, degrees));
}

Action EffectManager::throb(float secondsEachWay) {
    // Both steps are relative and cancel out, so this suits a node of any scale: 2 goes to 2.1 and
    // back to 2. In contrast, pulse forces the node to 1.05 and 1.
    return sequence(scaleBy(secondsEachWay, 1.05f), scaleBy(secondsEachWay, 1 / 1.05f));
}

Action EffectManager::spin(float secondsPerTurn) {
    // The instant turn back to 0 gives the next round its full way to go; from 360 to 360 nothing
    // would move.
    return forever(rotateTo(secondsPerTurn, 360), rotateTo(0, 0));
}

void EffectManager::playBySmallToBig(Node& node, Vec2 scale) {
    node.setScale(0);
    node.run(scaleTo(0.5f, scale, Ease::BackOut));
}

void EffectManager::playByBigToSmall(Node& node, Vec2 scale) {
    node.setScale(scale);
    node.run(scaleTo(0.5f, 0, Ease::BackIn));
}

void EffectManager::addToBigUI(Node& node) {
    node.stopAllActions();
    node.setVisible(true);
    playBySmallToBig(node);
}

void EffectManager::removeToBigUI(Node& node) {
    node.stopAllActions();
    // Passing the current scale lets the node shrink from the size it has, where the default would
    // first snap it to 1.
    playByBigToSmall(node, node.scale());
}

void EffectManager::playPulse(Node& button, float secondsEachWay) {
    button.setVisible(true);
    // Starting from 0, the first swell of the pulse carries the button all the way to 1.05, so no
    // separate growing step is needed.
    button.setScale(0);
    button.run(pulse(secondsEachWay));
}

void EffectManager::playShake(Node& node) { node.run(swing(15)); }

// The landing point is read once, at this call. A node that is moved later is drawn back to it by
// the next hop.
void EffectManager::playJump(Node& node) { node.run(forever(jumpTo(0.5f, node.position(), 50))); }

void EffectManager::playToFlatToInit(Node& node, Vec2 scale) {
    node.stopAllActions();
    // The targets are absolute and older actions are stopped, so quick presses do not add up. A
    // scale of 2 passes through 2.2 by 1.4 and 1.8 by 2.2 before it ends at 2.
    node.run(sequence(scaleTo(0.1f, scale * Vec2{1.1f, 0.7f}), scaleTo(0.1f, scale * Vec2{0.9f, 1.1f}),
                      scaleTo(0.1f, scale)));
}

void EffectManager::shakeNode(Node& node) {
    SoundManager::getInstance().playTimeEffect("unuse.mp3", 0.3f);
    // Each round moves by 8, -16 and 8, which sums to 0, so the node ends where it began after
    // three rounds of 0.1 s.
    const Action shake =
        repeat(3, sequence(moveBy(0.025f, {8, 0}), moveBy(0.05f, {-16, 0}), moveBy(0.025f, {8, 0})));
    node.run(shake);
    // The lookup has at least one match, because the node itself is a child with this tag.
    if (node.parent()) node.parent()->childByTag(node.tag())->run(shake);
}

void EffectManager::playShanShuo(Node& node) {
    // A visible node counts as glowing already, so repeated calls do not stack a second loop on
    // it.
    if (node.isVisible()) return;
    node.setVisible(true);
    node.setOpacity(0);
    node.run(forever(fadeTo(0.75f, 200), fadeTo(0.75f, 100)));
}

void EffectManager::addZhaYan(Node& closedEyes) {
    // Each figure has its own rhythm, so that they do not blink as one.
    const float open = 1.5f + static_cast<float>(std::rand() % 3) / 10;
    closedEyes.setVisible(false);
    closedEyes.run(forever(hide(), delay(open), show(), delay(0.1f)));
}

void EffectManager::addPinTu(Node& node) {
    node.run(sequence(scaleBy(0.5f, 1.2f), delay(0.2f),
                      together(scaleBy(0.6f, 1 / 1.2f), sequence(rotateTo(0.3f, 180), rotateTo(0.3f, 360)))));
}

void EffectManager::addDuiGou(Node& node) {
    auto& tick = node.add<Sprite>("duigou.png");
    tick.setName("duigou");
    tick.setAnchor({0.5f, 0});
    tick.setPosition(node.size().at({0.5f, 0}));
    // The tick inherits the scale of the node, so it gets the inverse: on a node at 0.5 it is set
    // to 2 and shows at its natural size.
    tick.setScale(Size{node.scale().x, node.scale().y}.scaleTo({1, 1}));
    playToFlatToInit(tick, tick.scale());
    ParManager::addWanChengXiaoParticle(node, false);
}

void EffectManager::addToolEffect(Node& node) {
    SoundManager::getInstance().playAddTool();
    // The resting place is read before the node is shifted out, so the node must already stand
    // there when this is called.
    const Vec2 place = node.position();
    const float width = windowSize().width;
    node.setVisible(true);
    // The side comes from the world position. In a window 680 wide, a tool at 500 starts 680
    // further right, and one at 100 starts 680 further left.
    node.setX(place.x + (node.worldPosition().x >= width / 2 ? width : -width));
    node.run(sequence(moveTo(0.8f, place, Ease::BackOut), swing(15)));
}

void EffectManager::removeToolEffect(Node& node) {
    const float width = kScreenDesign.width;
    // Here the side comes from the position in the parent, against half the design width: from 340
    // on, the tool leaves to the right. It ends hidden and 680 units away from where it was.
    node.run(
        sequence(moveBy(1, {node.position().x >= width / 2 ? width : -width, 0}, Ease::BackOut), hide()));
}

void EffectManager::addPrintScreen() {
    SoundManager::getInstance().playEffect("printscreen/xiangji.mp3");
    coverWindow("printscreen/effect.png", 100)
        .run(sequence(repeat(2, sequence(fadeIn(0.05f), fadeTo(0.05f, 100))), removeSelf()));
}

void EffectManager::addZhuanChang() {
    coverWindow("hei.png", 0).run(sequence(fadeIn(0.5f), delay(1), fadeOut(0.5f), removeSelf()));
}

Sprite& EffectManager::addSpinner(Node& parent, std::string_view name, float scale) {
    auto& spinner = parent.add<Sprite>("yinsizhengcekuang/video_loading.png");
    spinner.setName(name);
    spinner.setScale(scale);
    spinner.run(spin(8));
    return spinner;
}

Sprite& EffectManager::getNewSprite(const Sprite& sprite) {
    // The sprite must have a parent, which also takes the twin. Texture, position and scale are
    // carried over.
    auto& twin = sprite.parent()->add<Sprite>(sprite.texture());
    twin.setPosition(sprite.position());
    twin.setScale(sprite.scale());
    return twin;
}

Vec2 EffectManager::getNodeVec2(const Node& node, const Node& other) {
    return GameHelper::getNodeVecFromAnotherNode(node, other, true);
}

}  // namespace game
