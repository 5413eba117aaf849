/*
 * Runs the town map and the figure that can walk on it. onRun loads the scene, shows one greeting
 * bubble and starts the idle movements, while update moves the clouds. A touch picks a place by a
 * circle around its tap target; on release the choice is stored, both layers zoom in on it, and
 * openLevel changes the scene at the end of the action. The walking figure is driven from outside
 * through InitMap, setDestination, enterMap and moveNode, and finds its stops by the tags of the
 * markers.
 */
#include "game/meta/map_view.h"

#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/text/label.h"
#include "game/app/screen_manager.h"
#include "game/core/data_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/language_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/map_manager.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

constexpr float kTapDiameter = 130;

/// Which place greets the player: drawn by lot, once in a run.
struct Greeter : Singleton<Greeter> {
    // The remainder is 0 to 5, so this gives 1 to 6. Living in a singleton, the number stays the
    // same each time the map is shown again.
    int place = std::rand() % MapView::kPlaces + 1;
};

Action wave(float secondsEachWay) {
    return forever(rotateBy(secondsEachWay, 10), rotateBy(secondsEachWay, -10));
}

void speak(Node& bubble) {
    SoundManager::getInstance().playClickToolDouDou();
    bubble.run(EffectManager::pulse());
    // The last place, 6, has its own line of text; the others share one.
    const bool atTheatre = bubble.tag() == MapView::kPlaces;
    bubble.part<Label>("text").setText(LanguageManager::getInstance().getInfo(atTheatre ? "0_2" : "0_1"));
}

void zoomTowards(Node& layer, Vec2 worldPoint) {
    const Vec2 own = layer.fromWorld(worldPoint);
    // Scaling happens around the anchor, so the anchor is moved to the tapped point, as a fraction
    // of the design size. A point in the middle gives 0.5 and 0.5.
    layer.setAnchor({own.x / kScreenDesign.width, own.y / kScreenDesign.height});
    // With the anchor moved, the position has to follow it, or the layer would jump. The banner
    // height is taken off on top of that.
    layer.setPosition(worldPoint - Vec2{0, static_cast<float>(SDKManager::getInstance().getBannerHeight())});
    layer.run(scaleTo(0.5f, layer.scale() * 1.2f));
}

void sparkle(Node& target) {
    SoundManager::getInstance().playEffect("wancheng.mp3");
    ParManager::addParticle("particle/guanka/particle_guanka.plist", target);
}

void openLevel(Node& target) {
    const int place = target.tag();
    if ((target.name() != "step" && target.name() != "level") || place < 1 || place > MapView::kPlaces)
        return;
    // Relies on the scenes following CURRENTSCENE::Heroine in the order of the places: place 1 is
    // Heroine itself, place 3 is two further on.
    const int scene = static_cast<int>(CURRENTSCENE::Heroine) + place - 1;
    ScreenManager::getInstance().changeScene(static_cast<CURRENTSCENE>(scene), true);
}

int lastRoom() { return data().getLastRoomKELUGAME(); }

}  // namespace

void MapView::onRun() {
    loadBackground("q_csb/ditu_bj.csb");
    loadUI("q_csb/ditu.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    for (const int place : {3, 4}) stepOf(place).part("shou").setZ(-1);
    after(1, [this] { canChoose_ = true; });
    setUpdating(true);
    showBubble();
    animatePlaces();
    ui().part("ren/shou").run(wave(0.75f));
}

Node& MapView::stepOf(int place) const { return ui().part(std::to_string(place) + "/step"); }

void MapView::showBubble() {
    for (Node* bubble : ui().part("xf_root").children()) {
        bubble->setVisible(bubble->tag() == Greeter::getInstance().place);
        if (!bubble->isVisible()) continue;
        // Stays at nothing until speak starts the pulse.
        bubble->setScale(0);
        bubble->run(sequence(delay(0.75f), withNode(speak)));
    }
}

void MapView::animatePlaces() {
    for (int place = 1; place <= kPlaces; ++place) {
        Node& step = stepOf(place);
        if (Node* hand = step.child("shou")) {
            // Gives 0.61 to 0.80 seconds each way, so the hands do not all wave in step.
            hand->run(wave(0.6f + 0.01f * static_cast<float>(std::rand() % 20 + 1)));
        } else {
            // A place without a hand hops on the spot instead, as the jump has no sideways
            // distance.
            step.run(forever(delay(1), jumpBy(0.5f, {}, 15)));
        }
    }
}

void MapView::update(float /*seconds*/) {
    const Node& sky = ui().part("yun");
    // The window's edges are converted into the sky's own coordinates, because the clouds are
    // positioned in those.
    const float left = sky.fromWorld({0, 0}).x;
    const float right = sky.fromWorld({windowSize().width, 0}).x;
    for (Node* cloud : sky.children()) {
        const float halfWidth = cloud->size().width * cloud->scale().x / 2;
        const float x = cloud->position().x + 1;
        // Half a cloud's width is added at both ends, so the wrap happens outside the window. With
        // edges at 0 and 640 and a half width of 50, a cloud reaching 690 goes to -50.
        cloud->setX(x >= right + halfWidth ? left - halfWidth : x);
    }
}

bool MapView::onTouchBegan(const Touch& touch) {
    if (!canChoose_) return false;
    for (int place = 1; place <= kPlaces; ++place) {
        // Places are tried in ascending order, so where two circles overlap the lower number is
        // chosen.
        if (!getIsClickNodeCircle(&stepOf(place), touch.location, kTapDiameter)) continue;
        setClickNode(&stepOf(place));
        return true;
    }
    return false;
}

void MapView::onTouchEnded(const Touch& touch) {
    Node* step = getClickNode();
    // Lifting the finger away from the target calls the choice off.
    if (!getIsClickNode(step, touch.location)) return;
    canChoose_ = false;
    data().setFirstMapKELUGAME(0);
    onSeleteScene(*step);
    // openLevel runs about one and a half seconds after the tap, so the room is stored before the
    // scene changes.
    data().setLastRoomKELUGAME(step->tag());
}

void MapView::onSeleteScene(Node& target) {
    MapManager::getInstance().setCurrentMap(target.tag());
    SoundManager::getInstance().playClickTool();
    EffectManager::playToFlatToInit(target, {1, 1});
    if (target.name() == "level") {
        // A tapped level also presses the step that carries the same tag.
        if (Node* step = GameHelper::getChildFromNodeByNameAndTag(&ui(), "step", target.tag()))
            EffectManager::playToFlatToInit(*step, {1, 1});
    }
    // Read once before zooming, since the target sits inside ui() and its world position changes
    // as soon as that layer is altered.
    const Vec2 focus = target.worldPosition();
    zoomTowards(ui(), focus);
    zoomTowards(*getUIBgNode(), focus);
    // The first delay equals the length of the zoom, so the sparkle appears when the layers have
    // come to rest.
    target.run(sequence(delay(0.5f), withNode(sparkle), delay(1), withNode(openLevel)));
}

void MapView::InitMap() {
    for (const char* name : {"gk", "shu"}) {
        const Node* group = ui().child(name);
        if (!group) continue;
        // The walker is a member of "shu" and is hidden too, which is why enterMap and moveNode
        // show it again.
        for (Node* member : group->children()) member->setVisible(false);
    }
}

void MapView::enterMap() {
    walker().setVisible(true);
    // An anchor below the lower edge holds the figure a little above the marker's top.
    walker().setAnchor({0.5f, -0.3f});
    standOn(lastRoom());
}

void MapView::moveNode(int place) {
    walker().stopAllActions();
    walker().setVisible(true);
    const int from = place == 0 ? lastRoom() : place;
    // One step towards the destination. From 2 with destination 4 it walks to 3, calls itself with
    // 3, walks to 4 and stands there. The destination is read anew at every stop, so changing it
    // redirects a walk under way.
    const int next = from < destination_ ? from + 1 : from - 1;
    const auto top = topOfMarker(next);
    // The figure also stops where the road ends.
    if (from == destination_ || !top) return standOn(from);
    walker().run(sequence(moveTo(0.5f, *top), call([this, next] { moveNode(next); })));
}

void MapView::node_jumpForever(Node& node) { node.run(forever(jumpBy(1, {}, 30))); }

void MapView::standOn(int place) {
    walker().stopAllActions();
    // Without a marker for the place, the figure stays where it is.
    walker().setPosition(topOfMarker(place).value_or(walker().position()));
    node_jumpForever(walker());
}

std::optional<Vec2> MapView::topOfMarker(int place) const {
    const Node* marker = ui().part("shu").childByTag(place);
    if (!marker) return {};
    // Given in the coordinates of "shu", which is also the walker's parent, so it can be used
    // directly as the walker's position.
    return marker->position() + Vec2{0, marker->size().height / 2};
}

}  // namespace game
