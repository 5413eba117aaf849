/*
 * Runs the show stage: it builds and dresses the couple, slides them and the buttons in, and then
 * lets the player drag or mirror the two, step through the lights, change the set and open the
 * camera. A touch leaves the figure it hit as the click node, and the later touch handlers work on
 * that node alone; buttons act at once and clear it. Lights and sets are found by tag. The camera
 * is a child view that reports back through callback, and the controls are hidden while it is
 * open.
 */
#include "game/levels/show/zhan_shi_view.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/actions/actions.h"
#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/show/zhao_xiang_view.h"
#include "game/meta/ping_fen.h"
#include "game/services/cai_ni_xi_huan_view.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

constexpr const char* kCamera = "zhaoxiang";
constexpr const char* kLightSwitch = "dengguang";
constexpr const char* kRig = "gs";
constexpr const char* kLamp = "deng";
constexpr const char* kRateButton = "rateus_node";
constexpr const char* kPhotoView = "zhaoxiang_view";

/// A touch that ends no further than this from its start, either way, is a tap.
constexpr float kTapReach = 10;

/// Where the left spotlight starts its swing in modes 1 to 3. The right one mirrors it.
constexpr float kSpotlightStarts[] = {25, 30, 0};
// This is also the highest mode, at which nextLightMode wraps round.
constexpr int kMirrorBallMode = 4;

/// Puts the node in the wings, `distance` to the side of its place, and slides it back after `cue`.
void slideOn(Node& node, float distance, Action cue) {
    // The place is read at the moment of the call, so a node must stand where it belongs before it
    // is sent to the wings. A negative distance brings it in from the left.
    node.setX(node.position().x + distance);
    node.run(sequence(std::move(cue), moveBy(0.5f, {-distance, 0})));
}

/// Moves the node sideways to a fraction of the window's width.
void placeAcross(Node& node, float fraction) {
    node.setX(node.worldToParent(windowSize().at({fraction, 0})).x);
}

// The turns are relative, so the old swing is stopped and the start angle set again; otherwise a
// restart in mid-swing would shift the whole arc.
void swing(Node& spotlight, float start, float degrees) {
    spotlight.stopAllActions();
    spotlight.setRotation(start);
    spotlight.run(forever(rotateBy(0.75f, degrees), rotateBy(0.75f, -degrees)));
}

// The tag must be 1 to 4, since modes 1 to 3 index the table of starting angles with tag - 1. In
// mode 2 the left spotlight swings between 30 and 10 degrees and the right one between -30 and
// -10.
void startLights(Node& lights) {
    if (lights.tag() == kMirrorBallMode) {
        Node& flashes = lights.part("zhong");
        flashes.stopAllActions();
        // The flashing may have been stopped in its dark half, so the light is shown again before
        // it starts anew.
        flashes.setVisible(true);
        flashes.run(forever(delay(0.375f), hide(), delay(0.375f), show()));
        return;
    }
    const float start = kSpotlightStarts[lights.tag() - 1];
    swing(lights.part("zuo"), start, -20);
    swing(lights.part("you"), -start, 20);
}

/// A mirrored figure has a negative width, and may so be pushed partly into the wings. Downwards it may go
/// until only head and shoulders show.
void keepOnStage(Node& figure) {
    // The limits are worked out in the coordinates of the figure's parent, with the bottom edge
    // raised by the height of the banner.
    const auto bannerHeight = static_cast<float>(SDKManager::getInstance().getBannerHeight());
    const Vec2 low = figure.worldToParent({0, bannerHeight});
    const Vec2 high = figure.worldToParent(windowSize().at({1, 1}));
    // The sign of the scale is kept on purpose. With a width of 200, an upright figure has half.x
    // = 100 and stays 100 inside both edges; a mirrored one has -100, and may go 100 beyond them.
    const Vec2 half = (figure.size() * figure.scale()).centre();
    const Vec2 place = figure.position();
    figure.setPosition({std::max(std::min(place.x, high.x - half.x), low.x + half.x),
                        std::max(std::min(place.y, high.y - half.y), low.y - half.y / 2)});
}

}  // namespace

void PIMSOGAMEZhanShiView::onRun() {
    loadBackground("q_csb/6_bj.csb", -2);
    loadUI("q_csb/6.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    castCouple();
    dressCouple();
    dressHead();
    addRateButton();

    Node& camera = ui().part(kCamera);
    // Both buttons stay hidden until bringButtonsOn has worked out their places, so they are not
    // seen where the layout has them.
    camera.setVisible(false);
    camera.setZ(100);
    camera.run(forever(EffectManager::throb(0.75f)));
    ui().part(kLightSwitch).setVisible(false);

    hangLights();
    bringCoupleOn();
    after(0.1f, [this] { bringButtonsOn(); });
    after(1.2f, [] { UiLayer::getInstance().add<CaiNiXiHuanView>(); });
}

void PIMSOGAMEZhanShiView::castCouple() {
    hideHairLayers();
    castPartner();
    castHeroine();
    addSaveFaceKELUGAME(SAVEFACE_TYPE::Face);
    addSaveFaceKELUGAME(SAVEFACE_TYPE::Hairstyle);
}

void PIMSOGAMEZhanShiView::dressCouple() {
    addGK2ShangYiKELUGAME(false);
    addGK2XiaYiKELUGAME(false);
    addGK2XiuZiKELUGAME(false);
    addGK2HuaWenKELUGAME(false);
    addGK2ZhuangShiKELUGAME(false);
    addGK2XiongHuaKELUGAME(false);
    addGK2XieKELUGAME(false);

    addGK3XieKELUGAME(false);
    addGK3KuZiKELUGAME(false);
    addGK3YiFuKELUGAME(false);
    addGK3HuaWenKELUGAME(false);
    addGK3XiongHuaKELUGAME(false);
    addGK3LiangPianKELUGAME(false);
}

// A 0 for the salon's choice lets the vanity's hair or headwear in. Earrings and necklace have no
// such rival and are put on without a test.
void PIMSOGAMEZhanShiView::dressHead() {
    // The salon's hairstyle and hair clip go before what the vanity offers in their place.
    if (data().getSelectTypeKELUGAME() == 0) addGK5TouFaKELUGAME(false);
    addGK5ErHuanKELUGAME(false);
    showHairClip();
    if (data().getGK4TouShiKELUGAME() == 0) addGK5TouShiKELUGAME(false);
    addGK5XiangLianKELUGAME(false);
}

void PIMSOGAMEZhanShiView::addRateButton() {
    Node& button = addChild(make<RateUsView>(), 999);
    button.setPosition(button.position() + Vec2{22, 20});
    button.setName(kRateButton);
}

void PIMSOGAMEZhanShiView::hangLights() {
    Node& rig = ui().part(kRig);
    // Apart from the lamp, the children of the rig are the light modes, told apart by their tags.
    // All stay dark until the switch is tapped.
    for (Node* lights : rig.children()) {
        if (lights->name() != kLamp) lights->setVisible(false);
    }
    // The UI node already carries the small scale, so dividing by it leaves the rig at the full
    // width scale: with 0.8 and 1.2 the rig gets 1.5, and 0.8 * 1.5 = 1.2.
    rig.setScale(ScreenManager::getScreenFullScaleX() / ScreenManager::getScreenSmallScale());
    rig.after(0.1f, [&rig] { rig.setPosition(rig.worldToParent(windowSize().at({0.5f, 1}))); });
}

// The opposite signs bring the two in from opposite sides. Until these actions end, onTouchBegan
// will not let either be held.
void PIMSOGAMEZhanShiView::bringCoupleOn() {
    slideOn(ui().part("ren"), -ScreenManager::getScreenDesignWidth(),
            sequence(delay(1), EffectManager::whoosh()));
    slideOn(ui().part("nan"), ScreenManager::getScreenDesignWidth(), delay(1));
}

void PIMSOGAMEZhanShiView::bringButtonsOn() {
    SDKManager& sdk = SDKManager::getInstance();
    // A banner takes up room only if it is both visible and loaded; otherwise the buttons go down
    // to the window's edge.
    const int banner = sdk.getBannerVisible() && sdk.getBannerSuccess() ? sdk.getBannerHeight() : 0;
    // With a camera button 100 high and a banner of 90, this is 60 + 90 = 150 above the bottom of
    // the window.
    const float y =
        ui().fromWorld({}).y + 0.6f * ui().part(kCamera).size().height + static_cast<float>(banner);
    for (const auto& [name, across] : {std::pair{kCamera, 0.65f}, std::pair{kLightSwitch, 0.35f}}) {
        Node& button = ui().part(name);
        button.setVisible(true);
        button.setY(y);
        // This has to come before slideOn, which takes the present x as the place to return to.
        placeAcross(button, across);
        slideOn(button, ScreenManager::getScreenDesignWidth(), delay(1.5f));
    }
    placeAcross(ui().part("left_node"), 0);
    placeAcross(ui().part("right_node"), 1);
}

bool PIMSOGAMEZhanShiView::onTouchBegan(const Touch& touch) {
    const Node* touched = pickClickNode(touch, {kLightSwitch, kCamera, "ren", "nan"});
    if (!touched) return false;
    lastTouch_ = touch.location;
    const bool isSwitch = touched->name() == kLightSwitch;
    const bool isCamera = touched->name() == kCamera;
    // Only a figure is held, and only once it has walked on: the rest of its way would carry it off stage.
    if (isSwitch || isCamera || touched->hasActions()) setClickNode(nullptr);
    if (isSwitch) nextLightMode();
    if (isCamera) openCamera();
    return true;
}

void PIMSOGAMEZhanShiView::onTouchMoved(const Touch& touch) {
    Node* figure = getClickNode();
    if (!figure) return;
    // Both touches are converted to the parent's coordinates, so the figure moves with the finger
    // at any zoom and keeps the point at which it was gripped.
    figure->setPosition(figure->position() + figure->worldToParent(touch.location) -
                        figure->worldToParent(lastTouch_));
    keepOnStage(*figure);
    // This follows the finger even when keepOnStage has held the figure back, so the figure turns
    // round as soon as the finger does.
    lastTouch_ = touch.location;
}

void PIMSOGAMEZhanShiView::onTouchEnded(const Touch& touch) {
    Node* figure = getClickNode();
    if (!figure) return;
    // The fraction is dropped first: a travel of 10.9 is still a tap, 11 is not. Flipping the sign
    // of the width mirrors the figure, and the next tap turns it back.
    if (std::trunc(touch.travel()) <= kTapReach) figure->setScale(figure->scale() * Vec2{-1, 1});
    // An open camera sets the couple's places from those it remembers, so it must learn where a
    // drag has left them, or the next zoom would pull them back.
    if (auto* photoView = child<ZhaoXiangView>(kPhotoView)) photoView->rememberCouple();
}

void PIMSOGAMEZhanShiView::nextLightMode() {
    SoundManager::getInstance().playClickTool();
    // Goes 0, 1, 2, 3, 4 and then 1 again, as 4 % 4 + 1 = 1. The dark state 0 does not come back.
    lightMode_ = lightMode_ % kMirrorBallMode + 1;
    ParManager::addParticle("wancheng/tongguan.plist", windowSize().at({0.3f, 0.1f}));
    ParManager::addParticle("wancheng/tongguan1.plist", windowSize().at({0.7f, 0.1f}));
    SoundManager::getInstance().playEffect("huanyifu.mp3");
    for (Node* lights : ui().part(kRig).children()) {
        if (lights->name() == kLamp) continue;
        lights->setVisible(lights->tag() == lightMode_);
        if (lights->isVisible()) startLights(*lights);
    }
}

void PIMSOGAMEZhanShiView::openCamera() {
    SoundManager::getInstance().playClickTool();
    const auto photoView = ZhaoXiangView::create();
    // onTouchEnded finds the open camera by this name.
    photoView->setName(kPhotoView);
    addSUINode(photoView, ADD_UI_TYPE::Pop);
    showControls(false);
}

void PIMSOGAMEZhanShiView::callback(const std::string& event) {
    // The camera also reports the start and end of saving a photo; those leave the controls
    // hidden.
    if (event == ZhaoXiangView::kClosed) showControls(true);
}

void PIMSOGAMEZhanShiView::showControls(bool shown) {
    ui().part(kCamera).setVisible(shown);
    ui().part(kLightSwitch).setVisible(shown);
    // This button is a child of the view itself, not of the loaded UI like the other two.
    part(kRateButton).setVisible(shown);
    ButtonLayer::getInstance().setNextVisible(shown, false);
}

void PIMSOGAMEZhanShiView::changeSceneWithTag(int tag) {
    constexpr float kSeconds = 0.75f;
    Node* leaving = getUIBgNode()->childByTag(backgroundTag_);
    Node* coming = getUIBgNode()->childByTag(tag);
    // Does nothing for an unknown tag or for the set that is already on; a single node cannot both
    // leave and come.
    if (!leaving || !coming || leaving == coming) return;
    backgroundTag_ = tag;

    // Both sets move right by one design width. If that were 640, the old set would go from 320 to
    // 960 and the new one from -320 to 320.
    const Vec2 across{kScreenDesign.width, 0};
    const auto slide = [&](Node& set, int z, Vec2 from) {
        set.setZ(z);
        set.setPosition(from);
        // A set may still be moving from an earlier change; its old slide would fight the new one.
        set.stopAllActions();
        set.run(moveTo(kSeconds, from + across));
    };
    slide(*leaving, 1, kScreenDesign.centre());
    slide(*coming, 2, kScreenDesign.centre() - across);

    // A column of sparkles hides the seam.
    auto& sweep = ParManager::addParticle("kaichang/particle_timu.plist", windowSize().at({0, 0.5f}));
    sweep.setRotation(90);
    sweep.run(
        sequence(moveTo(kSeconds, windowSize().at({1, 0.5f})), call([&sweep] { sweep.setDuration(0); })));
}

}  // namespace game
