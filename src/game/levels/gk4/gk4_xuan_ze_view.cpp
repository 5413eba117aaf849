/*
 * Shows the hairstyle cards and passes the chosen card's tag to the salon. A tap on a card only
 * marks it and stores its tag; the OK button hands that tag over, spins the pop-up away and then
 * sends "select_over", on which the salon loads the hairstyle. `okEnabled_` guards both ends, as
 * touches do nothing before the button appears or after it was pressed.
 */
#include "game/levels/gk4/gk4_xuan_ze_view.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/gk4/gk4_view.h"
#include "game/services/reward_video_manager.h"

namespace game {
namespace {

constexpr const char* kSpinSound = "dakai_xuanzhuan.mp3";
constexpr Color kNotChosen{166, 166, 166};

}  // namespace

void KELUGK4XuanZeView::onRun() {
    SoundManager::getInstance().playEffect(kSpinSound);
    addGrayLayer();
    loadUI("q_csb/4_faxing_xuanze.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    const int heroine = data().getSelectRenKELUGAME();
    for (Node* card : cards()) {
        if (auto* portrait = dynamic_cast<Sprite*>(card))
            portrait->setPicture(fmt::format("q_4/ui/card_{}_{}.png", card->tag(), heroine));
        // Each card starts a tenth of a second after the one with the tag below it, so card 3
        // waits 0.3 s. The two moves cancel out, which keeps the cards from drifting.
        card->run(sequence(delay(static_cast<float>(card->tag()) * 0.1f),
                           forever(moveBy(0.75f, {0, 8}), moveBy(0.75f, {0, -8}))));
    }
    ui().part("btn_ok").setScale(0);
    after(0.5f, [this] {
        EffectManager::playPulse(ui().part("btn_ok"));
        okEnabled_ = true;
    });
    for (const char* card : {"root/type2", "root/type4"})
        RewardVideoManager::getInstance().addNodeLock(ui().part(card));
}

bool KELUGK4XuanZeView::onTouchBegan(const Touch& touch) {
    // The touch still counts as taken, though nothing comes of it.
    if (!okEnabled_) return true;
    if (Node* button = pickClickNode(touch, {"btn_ok"})) {
        confirm(*button);
        return true;
    }
    const auto all = cards();
    const auto hit =
        std::ranges::find_if(all, [&](Node* card) { return getIsClickNode(card, touch.location); });
    if (hit != all.end()) choose(**hit);
    return true;
}

void KELUGK4XuanZeView::choose(Node& card) {
    auto& locks = RewardVideoManager::getInstance();
    // A locked card goes to the lock's own click handling, and the earlier choice stands.
    if (locks.getNodeIsLock(card, false)) return locks.onClickNodeLock(card);
    for (Node* other : cards()) other->setColor(other == &card ? kWhite : kNotChosen);
    chosenType_ = card.tag();
    ParManager::addWanChengXiaoParticle(card, false);
    SoundManager::getInstance().playEffect("Quiltmoor/fanzhuan.mp3");
}

// Without a tap on a card, `chosenType_` still holds the waves, style 1.
void KELUGK4XuanZeView::confirm(Node& button) {
    okEnabled_ = false;
    // Ends the pulse, which would otherwise work against the shrinking.
    button.stopAllActions();
    button.run(scaleTo(0.5f, 0));
    SoundManager::getInstance().playEffect("click_duigou.mp3");
    ParManager::addParticle("particle_duigou.plist", button);
    // Must come before "select_over", since the salon reads the type on that event.
    dynamic_cast<KELUGK4View&>(*parent()).setHairType(chosenType_);
    SoundManager::getInstance().playEffect(kSpinSound);
    removeSUINode(*this, ADD_UI_TYPE::Spin, [this] { tellParent("select_over"); });
}

}  // namespace game
