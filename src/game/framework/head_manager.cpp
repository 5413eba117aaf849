/*
 * Puts hint hands on the effect layer and finds them again by name, keeping no record of its own.
 * The name therefore decides which hands a call replaces or removes. The add methods turn a node
 * into a world point, create a hand there and give it an endless action. Tap and glide hints clear
 * the others first, while extra tapping hands, circling hands and guide hands pile up until they
 * are removed.
 */
#include "game/framework/head_manager.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"

namespace game {
namespace {

constexpr const char* kTapHand = "click_head";
constexpr const char* kTapHands = "click_heads";
constexpr const char* kMoveHand = "move_head";
constexpr const char* kCircleHand = "circle_head";
constexpr const char* kGuideHand = "tishiquan_head";

Node& layer() { return EffectLayer::getInstance(); }

// The anchor is the fingertip within the picture, so the tip, not the middle of the hand, lands on
// `place`.
Sprite& addHand(std::string_view name, std::string_view picture, Vec2 fingertip, Vec2 place) {
    auto& hand = layer().addChild(make<Sprite>(picture), EffectLayer::kHandZ);
    hand.setName(name);
    hand.setAnchor(fingertip);
    hand.setScale(ScreenManager::getScreenSmallScale());
    hand.setPosition(place);
    return hand;
}

Sprite& addGlidingHand(std::string_view name, Vec2 place) {
    return addHand(name, "head_move.png", {0, 1}, place);
}

Sprite& addGuideHand(const Node& node) {
    Sprite& hand = addHand(kGuideHand, "head_guide.png", kCentre, node.worldPosition());
    // `removeGuideHead` finds the hand of a node by this tag, so nodes with guide hands need
    // different tags.
    hand.setTag(node.tag());
    return hand;
}

Vec2 pointOf(const Node& node, HEADPOSITION where) {
    Vec2 fractions = node.anchor();
    if (where == HEADPOSITION::BottomLeft) fractions = {0, 0};
    if (where == HEADPOSITION::Right) fractions = {1, 0.5f};
    if (where == HEADPOSITION::Centre) fractions = kCentre;
    // The offset is measured from the anchor, since that is where the node's position lies. For a
    // node of 100 by 40 at scale 1, anchored in its middle, `Right` gives (1 - 0.5, 0.5 - 0.5),
    // which is 50 to the right. `Position` and `Top` give no offset.
    return node.parentToWorld(node.position() + (node.size() * node.scale()).at(fractions - node.anchor()));
}

void addTapHand(std::string_view name, const Node& node, HEADPOSITION where) {
    addHand(name, "head_click1.png", {0.25f, 0.7f}, pointOf(node, where))
        .run(forever(animate({"head_click1.png", "head_click2.png"}, 0.3f)));
}

void removeEvery(std::string_view name) {
    while (layer().child(name)) layer().removeChild(name);
}

// Spares the hands of `addClickHeads` and `addCircleHead`, which have their own remove methods.
void removeHints() {
    for (const char* name : {kTapHand, kMoveHand, kGuideHand}) removeEvery(name);
}

}  // namespace

void HeadManager::addClickHead(const Node& node, HEADPOSITION where) {
    removeHints();
    addTapHand(kTapHand, node, where);
}

void HeadManager::removeClickHead() { layer().removeChild(kTapHand); }

void HeadManager::addClickHeads(const Node& node, HEADPOSITION where) { addTapHand(kTapHands, node, where); }

void HeadManager::removeClickHeads() { removeEvery(kTapHands); }

void HeadManager::addMoveHead(Vec2 from, Vec2 to) {
    removeHints();
    // The move of zero seconds puts the hand back at the start, so that it glides one way only.
    addGlidingHand(kMoveHand, from).run(forever(moveTo(3, to, Ease::ExpoOut), moveTo(0, from)));
}

void HeadManager::addMoveHead(const Node& from, const Node& to) { addMoveHead(from, to.worldPosition()); }

void HeadManager::addMoveHead(const Node& from, Vec2 to) { addMoveHead(from.worldPosition(), to); }

void HeadManager::addMoveHead(const std::vector<Vec2>& path) {
    removeMoveHead();
    if (path.empty()) return;
    std::vector<Action> glides;
    glides.reserve(path.size());
    // The first point is a leg too: the hand rests there for 0.3 seconds on the first lap, and on
    // later laps glides back to it from the last point.
    for (const Vec2 point : path) glides.push_back(moveTo(0.3f, point));
    addGlidingHand(kMoveHand, path.front()).run(forever(sequence(glides)));
}

void HeadManager::removeMoveHead() { layer().removeChild(kMoveHand); }

void HeadManager::setMoveHeadVisible(bool visible) {
    if (Node* hand = layer().child(kMoveHand)) hand->setVisible(visible);
}

void HeadManager::addCircleHead(const Node& node) {
    // In quarters of the node's size, anticlockwise and back to the top.
    constexpr Vec2 kLap[] = {{-1, 1}, {-2, 0}, {-1, -1}, {0, -2}, {1, -1}, {2, 0}, {1, 1}, {0, 2}};
    const auto place = [&](Vec2 quarters) {
        // With a node of 100 by 80, {-1, 1} becomes 25 to the left and 20 up from its position.
        // The lap ends at {0, 2}, where the hand starts, so it repeats without a jump.
        return node.parentToWorld(node.position() + node.size().at(quarters / 4));
    };
    std::vector<Action> legs;
    for (const Vec2 point : kLap) legs.push_back(moveTo(0.1f, place(point)));
    addGlidingHand(kCircleHand, place({0, 2})).run(forever(sequence(legs)));
}

void HeadManager::removeCircleHead() { layer().removeChild(kCircleHand); }

void HeadManager::addGuideHead(const Node& node, HEADPOSITION where) {
    Sprite& hand = addGuideHand(node);
    const bool hangs = where == HEADPOSITION::Top;
    // For the other positions the hand stays still, centred on the node's position.
    if (!hangs && where != HEADPOSITION::BottomLeft) return;
    hand.setAnchor({0.5f, 0});
    hand.setRotation(hangs ? 180 : 0);
    hand.run(forever(jumpBy(0.8f, {}, hangs ? -50 : 50)));
}

void HeadManager::addGuideHeadWithRotate(const Node& node, float degrees) {
    Sprite& hand = addGuideHand(node);
    hand.setRotation(degrees);
    // Follows the turned hand: 0 degrees bobs by (0, 50), 90 degrees by (50, 0).
    const Vec2 bob = Vec2{std::sin(radians(degrees)), std::cos(radians(degrees))} * 50;
    hand.run(forever(moveBy(0.4f, bob), moveBy(0.4f, -bob)));
}

void HeadManager::removeGuideHead() { removeEvery(kGuideHand); }

void HeadManager::removeGuideHead(const Node& node) {
    for (Node* hand : layer().children()) {
        // Returns at once, because the removal changes the children being walked.
        if (hand->name() == kGuideHand && hand->tag() == node.tag()) return hand->removeFromParent();
    }
}

}  // namespace game
