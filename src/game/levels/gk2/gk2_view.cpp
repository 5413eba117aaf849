/*
 * Plays level 2 as a chain of steps held in stepCount_. In the first part a tap on the mannequin
 * brings the next style, and a button leads on to the next step. From the colours on, the item
 * band takes over: its confirmations arrive through callback and move the step forward, with the
 * cutting table and the lace in between. Every choice is stored in the shared data before it is
 * shown, so the mannequin, the band and the heroine's dressers agree. Most changes are timed with
 * after, and the delays have to fit the animations they follow.
 */
#include "game/levels/gk2/gk2_view.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/framework/head_manager.h"
#include "game/levels/common/dialogue_boxes.h"
#include "game/levels/gk2/gk2_zhi_zuo_view.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

/// Of tops, of skirts and of sleeves.
constexpr int kStyles = 8;
constexpr int kClosingLine = 4;
constexpr const char* kOkButton = "btn_ok";
constexpr const char* kColourButton = "btn_yanse";
constexpr const char* kCuttingTable = "zhizuo_node";

/// Once in a run, the hand comes back to the top a few times, to teach that every tap brings another style.
struct TopLesson : Singleton<TopLesson> {
    // With 3 hints, unhurried taps go like this: taps 1, 2 and 3 each bring the hand back, and tap
    // 4 offers the OK button. The counts outlive the view, so on a later visit the first tap
    // offers it.
    static constexpr int kHints = 3;

    int topTapCount = 0;
    int topHintCount = 0;
};

// Zero means "not chosen yet". The first tap then gives style 1, and showColours can tell whether
// anything has been dyed. The pattern, corsage, decoration and shoes keep their earlier values.
void clearShapeAndColours() {
    data().setGK2ShangYiKELUGAME(0);
    data().setGK2XiaYiKELUGAME(0);
    data().setGK2XiuZiKELUGAME(0);
    data().setGK2YanSeXiaKELUGAME(0);
    data().setGK2YanSeShangKELUGAME(0);
}

// Lines are told apart by the node's tag, so only closing the last one sets off the final
// particles.
void onLineClosed(const Node& line) {
    if (line.tag() == kClosingLine) ParManager::addTongGuanPar();
}

}  // namespace

// Touches on the mannequin and buttons stay off until the delayed call below starts the first
// step, because touchEnabled_ begins as false.
void KELUGK2View::onRun() {
    loadBackground("q_csb/2_bj.csb", -3);
    loadUI("q_csb/2.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    itemList_ = add<KELUGK2ListView>();
    itemList_->setVisible(false);
    clearShapeAndColours();
    // An earlier visit may have ended while the hand was about to come back; that tap is not counted.
    TopLesson::getInstance().topTapCount = TopLesson::getInstance().topHintCount;

    prepareHeroine();
    dialogue::prepare(ui());
    for (int style = 1; style <= kStyles; ++style) mannequin().laceSet(style).setVisible(false);
    ui().part("leisi").setVisible(false);
    prepareButtons();
    after(1.2f, [this] {
        stepCount_ = Step::Top;
        beginShapeStep();
    });
}

void KELUGK2View::prepareHeroine() {
    castHeroine();
    for (const char* hair : {"ren/toufahou", "ren/toufa"})
        wear(hair, "q_2/renwu/ystoufa_{}.png", data().getSelectRenKELUGAME());
    ui().part("ren").setVisible(false);
}

void KELUGK2View::prepareButtons() {
    for (const char* name : {kOkButton, kColourButton}) {
        Node& button = ui().part(name);
        button.setVisible(false);
        ParManager::addNodeParticle("particle_btn_ok.plist", button);
        // By then the screen has made room for the banner.
        after(0.5f, [this, name] {
            Node& placed = ui().part(name);
            const auto banner = static_cast<float>(SDKManager::getInstance().getBannerHeight());
            // The target is a point on the screen, while a position counts from the parent, hence
            // the conversion. The button is then raised by 0.65 of its height: one 100 high goes
            // up by 65 from the banner's top edge.
            placed.setPosition(placed.worldToParent({windowSize().width / 2, banner}) +
                               placed.size().at({0, 0.65f}));
        });
    }
}

// An open dialogue line gets the touch first, even while touchEnabled_ is false. Only dragging the
// form returns true here; taps on the gown or a button are dealt with at once and return false.
bool KELUGK2View::onTouchBegan(const Touch& touch) {
    if (dialogue::closeOnTouch(ui(), touch, onLineClosed)) return true;
    if (!touchEnabled_) return false;
    if (stepCount_ == Step::Dressing && getIsClickNode(&mannequin().form(), touch.location)) {
        setDropNode(&mannequin().form());
        onDropBegin(touch);
        return true;
    }
    onShapeTouched(touch.location);
    return false;
}

void KELUGK2View::onTouchMoved(const Touch& touch) {
    if (isCarrying() && getIsClickNode(&ui().part("ren"), tipPoint(touch))) dressHeroine();
    onDropMove(touch);
}

// The buttons are tested before the garments, so a touch that hits both counts for the button
// only. The OK button serves two steps: it leads from Top to Skirt, and otherwise to Sleeves.
void KELUGK2View::onShapeTouched(Vec2 location) {
    const auto isOn = [&](const Node& node) { return getIsClickNode(&node, location); };
    if (Node& ok = ui().part(kOkButton); isOn(ok))
        return pressButton(ok, stepCount_ == Step::Top ? Step::Skirt : Step::Sleeves);
    if (Node& colour = ui().part(kColourButton); isOn(colour)) return pressButton(colour, Step::Colours);
    if (stepCount_ == Step::Top && isOn(mannequin().top())) nextTop();
    if (stepCount_ == Step::Skirt && isOn(mannequin().skirt())) nextSkirt();
    if (stepCount_ == Step::Sleeves && isOn(mannequin().sleeves())) nextSleeves();
}

// The style runs from 1 to 8 and wraps: 0 % 8 + 1 gives 1, 7 gives 8, and 8 gives 1 again.
void KELUGK2View::nextTop() {
    data().setGK2ShangYiKELUGAME(data().getGK2ShangYiKELUGAME() % kStyles + 1);
    showChange(mannequin().showTop(), "wenhao_1");

    TopLesson& lesson = TopLesson::getInstance();
    ++lesson.topTapCount;
    if (lesson.topHintCount >= TopLesson::kHints) return offerButton(kOkButton);
    // Lets one pending hint at a time through. After the first tap the counts are 1 and 0, which
    // starts the wait; a second tap within the half second makes 2 and 0 and is ignored.
    if (lesson.topTapCount != lesson.topHintCount + 1) return;
    after(0.5f, [this, &lesson] {
        // Setting both counts to the same number forgets the taps made during the wait, so the
        // next tap can earn the next hint. The captured reference stays good because the lesson is
        // a singleton, not a local.
        lesson.topTapCount = ++lesson.topHintCount;
        HeadManager::addClickHead(mannequin().top(), HEADPOSITION::Centre);
    });
}

void KELUGK2View::nextSkirt() {
    data().setGK2XiaYiKELUGAME(data().getGK2XiaYiKELUGAME() % kStyles + 1);
    showChange(mannequin().showSkirt(), "wenhao_2");
    offerButton(kOkButton);
}

// There are nine states here, as 0 is a real choice: 0 leads to 1, and 8 leads to (8 + 1) % 9 = 0.
void KELUGK2View::nextSleeves() {
    // After the last style come bare arms.
    data().setGK2XiuZiKELUGAME((data().getGK2XiuZiKELUGAME() + 1) % (kStyles + 1));
    showChange(mannequin().showSleeves(), "wenhao_3");
    offerButton(kColourButton);
}

void KELUGK2View::showChange(const Node& part, std::string_view marker) {
    HeadManager::removeClickHead();
    GameHelper::getPart(*this, marker).run(fadeOut(0.5f));
    SoundManager::getInstance().playEffect("huanzhuang.mp3");
    ParManager::addParticle("huanzhuang/huanxiuzi.plist", part);
}

// Called after every tap, so a button that is already showing is left alone and neither the sound
// nor the pulse starts again.
void KELUGK2View::offerButton(std::string_view name) {
    Node& button = ui().part(name);
    if (button.isVisible()) return;
    SoundManager::getInstance().playAddTool();
    EffectManager::playPulse(button);
}

// The next step is set at once, but touches stay off for the 0.3 seconds the button takes to
// shrink; beginShapeStep turns them on again. Running actions are stopped first so that they don't
// compete with the shrinking. The button ends up hidden, which lets offerButton bring it back for
// the next step.
void KELUGK2View::pressButton(Node& button, Step next) {
    SoundManager::getInstance().playEffect("jiantou.mp3");
    ParManager::addParticle("particle_duigou.plist", button);
    touchEnabled_ = false;
    stepCount_ = next;
    button.stopAllActions();
    button.run(sequence(scaleTo(0.3f, 0, Ease::BackIn), hide()));
    after(0.3f, [this] { beginShapeStep(); });
}

void KELUGK2View::beginShapeStep() {
    touchEnabled_ = true;
    switch (stepCount_) {
        case Step::Top: return HeadManager::addClickHead(mannequin().top());
        case Step::Skirt: return HeadManager::addClickHead(mannequin().skirt());
        case Step::Sleeves: return HeadManager::addClickHead(mannequin().sleeves());
        default: return showColours();
    }
}

// The hint waits half a second, and whether something is dyed is checked only then, not when the
// list is added.
void KELUGK2View::showColours() {
    itemList_->addList(KELUGK2_LIST::Colours);
    after(0.5f, [this] {
        const auto icons = itemList_->getUINode()->part("quyu").children();
        // A quick player has already shown that she needs no hint.
        const bool dyed = data().getGK2YanSeShangKELUGAME() != 0 || data().getGK2YanSeXiaKELUGAME() != 0;
        if (!dyed) HeadManager::addMoveHead(*icons.front(), mannequin().top());
    });
}

// The first three events come from taps in the band and only change the mannequin. The others move
// the level on.
void KELUGK2View::callback(const std::string& event) {
    if (event == "huawen") ParManager::addHuanZhuangParticle(mannequin().showPattern(), false);
    if (event == "zhuangshi") ParManager::addHuanZhuangParticle(mannequin().showDecoration(), false);
    if (event == "xionghua") ParManager::addHuanZhuangParticle(mannequin().showCorsage(), false);
    if (event == "game_huadong_over") sewLaceOn();
    if (event == "zhizuo_over") returnForLace();
    if (event == "game_listview_btn_ok") onListConfirmed();
}

// Goes to the next value of Step, so the order of that enum is the order of play. Confirming the
// colours gives Making, the pattern gives Corsage, the corsage gives Decoration, and the
// decoration gives HeroineComes. bringHeroineIn sets Dressing itself, so confirming the shoes
// gives Closing, where further confirmations are ignored.
void KELUGK2View::onListConfirmed() {
    if (stepCount_ == Step::Closing) return;
    stepCount_ = static_cast<Step>(static_cast<int>(stepCount_) + 1);
    switch (stepCount_) {
        case Step::Making: return goToCuttingTable();
        case Step::Corsage: return after(0.5f, [this] { itemList_->addList(KELUGK2_LIST::Corsages); });
        case Step::Decoration: return after(0.5f, [this] { itemList_->addList(KELUGK2_LIST::Decorations); });
        case Step::HeroineComes: return bringHeroineIn();
        case Step::Closing: return showDialog(kClosingLine);
        default: return;
    }
}

void KELUGK2View::goToCuttingTable() {
    after(0.5f, EffectManager::addZhuanChang);
    after(1, [this] { add<KELUGK2ZhiZuoView>().setName(kCuttingTable); });
}

// The table is removed half a second later, not at once, since the event that leads here comes
// from an action of the table itself.
void KELUGK2View::returnForLace() {
    EffectManager::addZhuanChang();
    after(0.5f, [this] { removeChild(kCuttingTable); });
    after(2, [this] { offerLace(); });
}

Node& KELUGK2View::laceSet() const { return mannequin().laceSet(data().getGK2XiaYiKELUGAME()); }

// The set for the chosen skirt becomes visible while its pieces are fully transparent, so
// sewLaceOn can fade them in one by one.
void KELUGK2View::offerLace() {
    laceSet().setVisible(true);
    for (Node* piece : laceSet().children()) piece->setOpacity(0);
    ui().part("leisi").run(EffectManager::appear(0.5f));
    ParManager::addChuXianParticle(ui().part("leisi/jianhao4"));
    after(0.5f, [this] {
        const Node& place = ui().part("leisi/node");
        GameHelper::createJianTouWithTag(place.tag(), *this, place);
    });
}

// Each piece starts 0.2 seconds after the one before. Three pieces without a shadow start at 0,
// 0.2 and 0.4, turn ends at 0.6, and the patterns come at 1.1. With no pieces turn stays 0, the
// "leisi" panel isn't faded out, and the patterns come after 0.5.
void KELUGK2View::sewLaceOn() {
    const Action pop = call([] { SoundManager::getInstance().playClickToolDouDou(); });
    float turn = 0;
    for (Node* piece : laceSet().children()) {
        // The shadow waits for the lace that casts it.
        piece->run(sequence(delay(piece->name() == "yingzi" ? turn + 1 : turn), pop, fadeIn(0.5f)));
        turn += 0.2f;
    }
    if (turn > 0) ui().part("leisi").run(fadeOut(1));
    after(turn + 0.5f, [this] { itemList_->addList(KELUGK2_LIST::Patterns); });
}

void KELUGK2View::bringHeroineIn() {
    constexpr float kBesideMannequin = 200;
    const float width = ScreenManager::getScreenDesignWidth();
    Node& heroine = ui().part("ren");
    heroine.setVisible(true);
    // One screen width to the left of her final place: with a width of 640 she starts at -440 and
    // moves by 640 to 200.
    heroine.setX(kBesideMannequin - width);
    heroine.run(sequence(delay(0.5f), moveBy(0.5f, {width, 0})));
    for (const char* name : {"mote", "yijia"})
        ui().part(name).run(sequence(delay(0.5f), moveBy(0.5f, {180, 0})));
    SoundManager::getInstance().playAddTool();
    // The slides end after 1 second, so the gown can't be dragged before everyone is in place.
    after(1.25f, [this] {
        stepCount_ = Step::Dressing;
        HeadManager::addMoveHead(mannequin().form(), ui().part("ren"));
    });
}

// Takes the gown off the form and puts the stored choices on the heroine. The dressers run without
// their own sparkle because one effect for the whole figure follows. The form and "yijia" then
// leave to the right, and she moves to the middle before the shoes are offered.
void KELUGK2View::dressHeroine() {
    getDropingView()->setVisible(false);
    mannequin().form().setScale(0);
    addGK2XiaYiKELUGAME(false);
    addGK2ShangYiKELUGAME(false);
    addGK2XiuZiKELUGAME(false);
    addGK2XiongHuaKELUGAME(false);
    addGK2HuaWenKELUGAME(false);
    addGK2ZhuangShiKELUGAME(false);
    ParManager::addHuanZhuangParticle2(ui().part("ren"), true);
    HeadManager::removeMoveHead();
    for (const char* name : {"yijia", "mote"})
        ui().part(name).run(moveBy(0.75f, {ScreenManager::getScreenDesignWidth(), 0}));
    after(2, [this] {
        Node& heroine = ui().part("ren");
        heroine.run(moveTo(0.5f, {kScreenDesign.width / 2, heroine.position().y}));
        itemList_->addList(KELUGK2_LIST::Shoes);
    });
}

void KELUGK2View::showDialog(int line) { dialogue::show(ui(), line); }

}  // namespace game
