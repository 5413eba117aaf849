/*
 * Asks for a rating in two ways, both of which end in SDKManager::onCommon. PingFenManager counts
 * the builds and adds the prompt on every third one unless the saved flag is set. The prompt
 * accepts one answer, stores the flag only on confirmation and then removes itself. The rate-us
 * button works without the counter and leaves the flag alone.
 */
#include "game/meta/ping_fen.h"

#include "engine/scene/sprite.h"
#include "engine/storage/key_value_store.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

constexpr int kBuildsPerTurn = 3;

/// What the prompt shows in every language but Chinese, whose pictures are in the scene file.
constexpr std::pair<const char*, const char*> kInternationalPictures[] = {
    {"bg/biaoti", "pingfen_res/w_yingwen_1.png"},
    {"bg/neirong", "pingfen_res/w_yingwen_2.png"},
    {"bg/queren", "pingfen_res/w_yingwen_3.png"},
    {"bg/quxiao", "pingfen_res/w_yingwen_4.png"},
};

LANGUAGE_TYPE language() { return LanguageManager::getInstance().getCurrentLanguage(); }

}  // namespace

bool PingFenManager::check_add_pingfen() {
    if (++builds_ < kBuildsPerTurn) return false;
    // Starts the count again before the flag is looked at, so a turn is used up whether or not the
    // prompt appears. Calls 1 and 2 stop above, call 3 gets here, and call 4 counts as 1 again.
    builds_ = 0;
    if (Engine::current().store().getBool(kRatedKey)) return false;
    UiLayer::getInstance().addSUINode(make<PingFenView>(), ADD_UI_TYPE::Pop);
    return true;
}

void PingFenView::onRun() {
    addGrayLayer();
    loadUI("pingfen_res/PingFen_node.csb", ALIGNTYPE::None, SCALETYPE::Fit);
    // Loaded without alignment, so the prompt is centred by hand, with the window's middle
    // converted into this view's coordinates.
    ui().setPosition(fromWorld(windowSize().centre()));
    if (language() == LANGUAGE_TYPE::Chinese) return;
    for (const auto& [node, picture] : kInternationalPictures) ui().part<Sprite>(node).setPicture(picture);
}

bool PingFenView::onTouchBegan(const Touch& touch) {
    pickClickNode(touch, {"bg/queren", "bg/quxiao", "bg/close"});
    // Touches beside the buttons are claimed as well.
    return true;
}

void PingFenView::onTouchEnded(const Touch& /*touch*/) {
    Node* button = getClickNode();
    // The buttons can still be hit while the prompt shrinks away.
    if (!button || answered_) return;
    // Set before anything else happens, so a second tap cannot confirm or remove the prompt again.
    answered_ = true;
    SoundManager::getInstance().playClickToolDouDou();
    EffectManager::playToFlatToInit(*button, {1, 1});
    // Cancel and close skip this block, leave the flag unset and so let the prompt return on a
    // later turn.
    if (button->name() == "queren") {
        SDKManager::getInstance().onCommon();
        Engine::current().store().setBool(PingFenManager::kRatedKey, true);
    }
    removeSUINode(*this, ADD_UI_TYPE::Pop);
}

void RateUsView::onRun() {
    loadUI("rateus/rateus_shu.csb", ALIGNTYPE::BottomRight, SCALETYPE::FitWidth, kPopupDesign);
    auto& button = ui().part<Sprite>("common");
    // Languages other than these two keep the picture from the scene file.
    if (language() == LANGUAGE_TYPE::Chinese) button.setPicture("rateus/pingjia_zhongwen.png");
    if (language() == LANGUAGE_TYPE::English) button.setPicture("rateus/pingjia_yingwen.png");
}

void RateUsView::onTouchEnded(const Touch& /*touch*/) {
    if (getClickNode()) SDKManager::getInstance().onCommon();
}

}  // namespace game
