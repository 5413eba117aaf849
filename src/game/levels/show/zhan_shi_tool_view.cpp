/*
 * Raises a row of cards into view and turns a tap on one into a new set for the stage or a pair of
 * roaming sparkles. The tag of a card decides its part: how long it waits to rise, whether it has
 * an entry in the effect table, and otherwise which set the parent is asked for. onRun must have
 * loaded and hidden the row before showUI raises it. Touches are refused until inputEnabled_ is
 * set, and again briefly after a choice.
 */
#include "game/levels/show/zhan_shi_tool_view.h"

#include "engine/actions/actions.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/show/zhan_shi_view.h"

namespace game {
namespace {

/// How far below its place a card waits, and how far above it the chosen one stands.
constexpr float kWaitingDepth = 250;
constexpr Vec2 kChosenLift{0, 20};

/// What a card after the sets lets loose: two emitters, of which the second may be larger.
struct RoamingEffect {
    int tag;
    const char* file;
    float secondScale;
};

constexpr RoamingEffect kEffects[] = {
    {.tag = 5, .file = "huanzhuang/particle_hz1.plist", .secondScale = 1},
    {.tag = 6, .file = "huanzhuang/particle_hz2.plist", .secondScale = 2},
    {.tag = 7, .file = "huanzhuang/particle_hz3.plist", .secondScale = 2},
    {.tag = 8, .file = "wancheng/particle_guog4.plist", .secondScale = 1},
};

// Removes the emitter of that name first, so that another choice replaces a sparkle that would
// otherwise go on without end.
Node& replaceEmitter(std::string_view name, std::string_view file, Vec2 place, float scale) {
    MainLayer::getInstance().removeChild(name);
    auto& emitter = MainLayer::getInstance().add<ParticleSystem>(file);
    emitter.setName(name);
    emitter.setPosition(place);
    emitter.setScale(ScreenManager::getScreenSmallScale() * scale);
    emitter.setDuration(ParticleSystem::kEndless);
    return emitter;
}

void letLoose(const RoamingEffect& effect) {
    const Vec2 top = windowSize().at({0.5f, 1});
    const Vec2 bottom = windowSize().at({0.5f, 0});
    const Vec2 left = windowSize().at({0, 0.5f});
    const Vec2 right = windowSize().at({1, 0.5f});
    replaceEmitter("par1", effect.file, top, 1).run(forever(moveTo(2, bottom), moveTo(2, right)));
    // Runs against the first emitter: up while that one comes down. It ends each round of 8
    // seconds at the bottom, where it began, so the loop has no jump.
    replaceEmitter("par2", effect.file, bottom, effect.secondScale)
        .run(forever(moveTo(2, top), moveTo(2, left), moveTo(2, top), moveTo(2, bottom)));
}

}  // namespace

void PIMSOGAMEZhanShiToolView::onRun() {
    loadUI("q_csb/8_ui.csb", ALIGNTYPE::Bottom, SCALETYPE::FitWidth);
    for (Node* card : row().children()) card->setVisible(false);
}

void PIMSOGAMEZhanShiToolView::showUI() {
    for (Node* card : row().children()) {
        card->setVisible(true);
        // The card is lowered by the same distance that it then rises, so it comes to rest where
        // the layout put it.
        card->setY(card->position().y - kWaitingDepth);
        card->run(sequence(delay(static_cast<float>(card->tag()) * 0.25f), EffectManager::whoosh(),
                           moveBy(0.5f, {0, kWaitingDepth})));
    }
    // Card 8 waits 8 * 0.25 = 2 seconds, so it is still rising when input opens; onTouchBegan has
    // to allow for that.
    after(2, [this] { inputEnabled_ = true; });
}

bool PIMSOGAMEZhanShiToolView::onTouchBegan(const Touch& touch) {
    if (!inputEnabled_) return false;
    for (Node* card : row().children()) {
        if (!getIsClickNode(card, touch.location)) continue;
        // The squash would stop a card that is still rising, and leave it short of its place.
        if (card->hasActions()) return true;
        EffectManager::playToFlatToInit(*card, {1, 1});
        SoundManager::getInstance().playClickTool();
        // The chosen card is already lifted; a second tap must not lift it by another 20.
        if (card->tag() != selectedTag_) select(*card);
        return true;
    }
    return false;
}

void PIMSOGAMEZhanShiToolView::select(Node& card) {
    if (Node* previous = row().childByTag(selectedTag_)) previous->run(moveBy(0.2f, -kChosenLift));
    card.run(moveBy(0.2f, kChosenLift));
    selectedTag_ = card.tag();
    // The lift takes 0.2 seconds, and input is shut for as long, so that no other choice is made
    // in the middle of it.
    inputEnabled_ = false;
    after(0.2f, [this] { inputEnabled_ = true; });
    for (Node* any : row().children()) any->removeAllChildren();
    SoundManager::getInstance().playEffect("xiaochenggong.mp3");

    for (const RoamingEffect& effect : kEffects) {
        if (effect.tag == card.tag()) return letLoose(effect);
    }
    if (auto* stage = dynamic_cast<PIMSOGAMEZhanShiView*>(parent())) stage->changeSceneWithTag(card.tag());
}

}  // namespace game
