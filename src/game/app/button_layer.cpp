/*
 * Builds the HUD's buttons, folds and unfolds the panel under the gear, and turns taps into scene
 * changes, sound switches and pop-ups. The panel's state is unfolded_, and slots() gives the
 * places that go with it: setUnfolded() stores the state and slide() sends a node to its place.
 * The current scene and the sound flag are read from their managers when needed. In onRun() the
 * scale comes first, then the panel, whose resting point the more-games button takes over.
 */
#include "game/app/button_layer.h"

#include "engine/actions/actions.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/print_screen_view.h"
#include "game/core/sound_manager.h"
#include "game/meta/more_games_view.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

/// Around each button, in its own units.
constexpr float kMargin = 10;
constexpr float kSlideSeconds = 0.3f;
/// The colour of an arrow that takes no tap.
constexpr Color kLocked{166, 166, 166};

void click() { SoundManager::getInstance().playClickTool(); }

void switchTo(CURRENTSCENE scene) { ScreenManager::getInstance().changeScene(scene, true); }

/// Buttons grow on windows that are narrower or wider than the design.
float hudFactor() {
    const Size window = windowSize();
    // The design's own proportions give 0.85; a height-to-width ratio that differs by 0.4 gives
    // 0.85 * 1.2 = 1.02.
    return 0.85f *
           (1 + 0.5f * std::abs(window.height / window.width - kScreenDesign.height / kScreenDesign.width));
}

/// From a corner of the safe area to the centre of a button that keeps its margin.
Vec2 cornerDistance(const Node& item) {
    // The margin is scaled along with the button, while the safe inset is added unscaled.
    return (item.size().centre() + Vec2{kMargin, kMargin}) * item.scale() + Vec2{0, safeTopInset()};
}

}  // namespace

void ButtonLayer::init() {
    listenToTouches();
    onRun();
}

void ButtonLayer::onRun() {
    // Needed before any button is built, as addItem() and step_ use it.
    itemScale_ = ScreenManager::getScreenSmallScale() * hudFactor();
    buildPanel();
    buildArrows();
    moreGames_ = add<MoreGamesBtnView>();
    moreGames_->setName("hud_more_games");
    moreGames_->setPosition(gearRest_);
    showMusicItem();
    // A null sender folds the panel without the click sound.
    onSetOff(nullptr);
}

MenuItem& ButtonLayer::addItem(Node& menu, std::string_view name, void (ButtonLayer::*handler)(Node*)) {
    // The name "home" gives the picture "mainbtn_home.png" and the node name "hud_home".
    auto& item = menu.add<MenuItem>("mainbtn_" + std::string(name) + ".png",
                                    [this, handler](MenuItem& sender) { (this->*handler)(&sender); });
    item.setName("hud_" + std::string(name));
    item.setScale(itemScale_);
    return item;
}

void ButtonLayer::buildPanel() {
    Node& menu = add<Menu>();
    gearMenu_ = menu;
    home_ = addItem(menu, "home", &ButtonLayer::onHome);
    cardTarget_ = menu.add();
    // Each music button shows the present state, so its tap does the opposite.
    musicOn_ = addItem(menu, "music_on", &ButtonLayer::onMusicOff);
    musicOff_ = addItem(menu, "music_off", &ButtonLayer::onMusicOn);
    save_ = addItem(menu, "save", &ButtonLayer::onSave);
    common_ = addItem(menu, "common", &ButtonLayer::onCommon);
    map_ = addItem(menu, "map", &ButtonLayer::onMap);
    gearClosed_ = addItem(menu, "set_on", &ButtonLayer::onSetOn);
    gearOpen_ = addItem(menu, "set_off", &ButtonLayer::onSetOff);
    gearOpen_->setVisible(false);

    const Vec2 distance = cornerDistance(*gearClosed_);
    gearRest_ = {distance.x + 15 * ScreenManager::getScreenSmallScale(), windowSize().height - distance.y};
    // With the menu at the gear's resting point, the positions of its items are distances from the
    // gear.
    menu.setPosition(gearRest_);
    // The y part is negative because rows count downwards while y grows upwards.
    step_ = Vec2{gearClosed_->size().width + kMargin, -gearClosed_->size().height - kMargin} * itemScale_;
}

void ButtonLayer::buildArrows() {
    nextMenu_ = add<Menu>();
    next_ = addItem(*nextMenu_, "next", &ButtonLayer::onNext);
    last_ = addItem(*nextMenu_, "last", &ButtonLayer::onLast);
    next_->setPosition(windowSize().at({1, 1}) - cornerDistance(*next_));
    last_->setPosition(next_->position());
    last_->setVisible(false);
}

// The more-games slot has to stay last, because slideCorners() takes it with back().
std::vector<ButtonLayer::Slot> ButtonLayer::slots() const {
    // Without the map button the more-games button moves up a row: to 4 instead of 5 when
    // unfolded, and to 1 instead of 2 when folded.
    const float mapRows = map_->isVisible() ? 1 : 0;
    return {
        {home_, {1, 0}, {0, 0}},    {cardTarget_, {2, 0}, {1, 0}},
        {musicOn_, {0, 1}, {0, 0}}, {musicOff_, {0, 1}, {0, 0}},
        {save_, {0, 2}, {0, 0}},    {common_, {0, 3}, {0, 0}},
        {map_, {0, 4}, {0, 1}},     {moreGames_, {0, 4 + mapRows}, {0, 1 + mapRows}},
    };
}

void ButtonLayer::setUnfolded(bool unfolded) {
    // Set before the slots move, since slide() reads it.
    unfolded_ = unfolded;
    (unfolded ? gearClosed_ : gearOpen_)->run(sequence(rotateTo(0.15f, 60), rotateTo(0.15f, 0), hide()));
    (unfolded ? gearOpen_ : gearClosed_)->run(sequence(delay(kSlideSeconds), show()));
    if (unfolded) {
        // Folding hid these at the gear. The map button is left out, as its visibility depends on
        // the screen and decides where the more-games button goes.
        for (Node* item : {home_, save_, common_}) item->setVisible(true);
        showMusicItem();
    }
    for (const Slot& slot : slots()) {
        // Otherwise the hide() at the end of an earlier fold could still hide an item that is now
        // sliding out.
        slot.node->stopAllActions();
        slide(slot);
    }
}

void ButtonLayer::slide(const Slot& slot) {
    const Vec2 steps = unfolded_ ? slot.unfolded : slot.folded;
    // The more-games button is a child of this layer and not of the gear's menu, so its places
    // start from the gear's point in the window.
    const Vec2 origin = slot.node == moreGames_ ? gearRest_ : Vec2{};
    const float turn = slot.unfolded.y == 0 ? 60 : -60;
    const Action move =
        moveTo(kSlideSeconds, origin + steps * step_, unfolded_ ? Ease::BackOut : Ease::BackIn);
    const Action arrive = sequence(together(move, rotateTo(kSlideSeconds, turn)), rotateTo(0.1f, 0));
    // What ends up under the gear is hidden.
    slot.node->run(steps == Vec2{} ? sequence(arrive, hide()) : arrive);
    // A squash that was cut short may have left the button at another scale.
    if (dynamic_cast<MenuItem*>(slot.node.get())) slot.node->setScale(itemScale_);
}

void ButtonLayer::squash(Node& item) {
    EffectManager::playToFlatToInit(item, {itemScale_, itemScale_});
    // The squash stops the item, which may have been on its way in or out.
    for (const Slot& slot : slots()) {
        // While the panel is folded this is false, so the item slides again and is hidden at the
        // end if its place is under the gear.
        const bool inPlace = unfolded_ && item.position() == slot.unfolded * step_ && item.rotation() == 0;
        if (slot.node == &item && !inPlace) slide(slot);
    }
}

void ButtonLayer::showMusicItem() {
    // Both music buttons share one slot, and the flag picks the one that shows.
    const bool on = SoundManager::getInstance().getSoundFlag();
    musicOn_->setVisible(on);
    musicOff_->setVisible(!on);
}

void ButtonLayer::onSetOn(Node* /*sender*/) {
    click();
    setUnfolded(true);
}

void ButtonLayer::onSetOff(Node* sender) {
    if (sender) click();
    setUnfolded(false);
}

void ButtonLayer::onHome(Node* /*sender*/) {
    onSetOff(nullptr);
    click();
    switchTo(CURRENTSCENE::Home);
}

void ButtonLayer::onMap(Node* /*sender*/) {
    onSetOff(nullptr);
    click();
    switchTo(CURRENTSCENE::Heroine);
}

void ButtonLayer::onMusicOff(Node* sender) {
    // A null sender only refreshes the buttons and leaves the sound as it is.
    if (sender) {
        click();
        SoundManager::getInstance().stopSound();
    }
    showMusicItem();
    squash(*musicOff_);
}

void ButtonLayer::onMusicOn(Node* sender) {
    if (sender) {
        click();
        SoundManager::getInstance().playSound();
    }
    showMusicItem();
    squash(*musicOn_);
}

void ButtonLayer::onNext(Node* /*sender*/) {
    // The colour doubles as the lock: it is set below while the scene change is pending, and
    // changeScene() sets it back to white.
    if (next_->color() == kLocked) return;
    click();
    const CURRENTSCENE scene = ScreenManager::getInstance().currentScene();
    if (scene == CURRENTSCENE::Show) {
        ParManager::addTongGuanPar();
        next_->setColor(kLocked);
        after(1.75f, [] {
            // The player may have left by another button meanwhile.
            if (ScreenManager::getInstance().currentScene() == CURRENTSCENE::Show)
                switchTo(CURRENTSCENE::Heroine);
        });
    } else if (scene >= CURRENTSCENE::Heroine && scene < CURRENTSCENE::Show) {
        // Goes by enum value, so the order of CURRENTSCENE from Heroine to Show is the order in
        // which the arrow visits the screens.
        switchTo(static_cast<CURRENTSCENE>(static_cast<int>(scene) + 1));
    } else {
        switchTo(CURRENTSCENE::Map);
    }
}

void ButtonLayer::onLast(Node* /*sender*/) { click(); }

void ButtonLayer::onSave(Node* /*sender*/) {
    // First, so that the screen is not lifted in the photo.
    SDKManager::getInstance().hideBanner();
    UiLayer::getInstance().addHideBannerUI(make<PrintScreenView>());
    click();
    squash(*save_);
}

void ButtonLayer::onCommon(Node* /*sender*/) {
    SDKManager::getInstance().showCommon();
    click();
    squash(*common_);
}

void ButtonLayer::onAchievement(Node* /*sender*/) {
    click();
    squash(*cardTarget_);
}

void ButtonLayer::changeScene() {
    const CURRENTSCENE scene = ScreenManager::getInstance().currentScene();
    setVisible(scene != CURRENTSCENE::Logo && scene != CURRENTSCENE::Home);
    next_->setVisible(scene != CURRENTSCENE::Map);
    next_->setColor(kWhite);
    map_->setVisible(scene != CURRENTSCENE::Map);
    // Has to follow the map button's visibility, from which slots() works out the rows.
    onSetOff(nullptr);
}

void ButtonLayer::setNextVisible(bool visible, bool particle) {
    next_->setVisible(visible);
    if (visible && particle) ParManager::addChuXianParticle(*next_);
}

void ButtonLayer::slideCorners(float distance) {
    const auto slideTo = [](Node& node, Vec2 place) {
        node.stopAllActions();
        // Turning back to 0 matters because the stop above may have caught the node in the middle
        // of its turn.
        node.run(together(moveTo(kSlideSeconds, place), rotateTo(kSlideSeconds, 0)));
    };
    const Slot moreGames = slots().back();
    const Vec2 gear = gearRest_ - Vec2{distance, 0};
    slideTo(*gearMenu_, gear);
    // Moved on its own, as it does not travel with the gear's menu; it keeps the place that fits
    // the folded or unfolded panel.
    slideTo(*moreGames_, gear + (unfolded_ ? moreGames.unfolded : moreGames.folded) * step_);
    slideTo(*nextMenu_, {distance, 0});
}

void ButtonLayer::onDropStartAction() { slideCorners(200 * ScreenManager::getScreenSmallScale()); }

void ButtonLayer::onDropEndAction() { slideCorners(0); }

bool ButtonLayer::canBeShowInterstatial() {
    if (!interstitialAllowed_) return false;
    // Asking uses up the permission, whether or not the caller then shows something, so call this
    // last among the conditions.
    interstitialAllowed_ = false;
    after(40, [this] { interstitialAllowed_ = true; });
    return true;
}

}  // namespace game
