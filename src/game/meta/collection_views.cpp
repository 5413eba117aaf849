/*
 * Shows the album of collection cards, where an owned card can be enlarged and put back, and the
 * scene in which a new card flies off to its button. The tag of a card's node is its id, which
 * gives both picture and ownership. In the album the click node carries the state: it stays on the
 * tapped card from the first tap until the card is back, while an enlarged copy and a dimmer are
 * found by name. The scene runs to a timetable started in onRun, and addCollectCard gives it its
 * card.
 */
#include "game/meta/collection_views.h"

#include <fmt/core.h>

#include <cstdlib>

#include "engine/actions/actions.h"
#include "game/app/button_layer.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/collection_manager.h"

namespace game {
namespace {

constexpr const char* kCard = "card";
constexpr const char* kEnlarged = "selectView";
constexpr const char* kDimmer = "huiceng";
constexpr const char* kTrail = "particle";
constexpr const char* kFlightSound = "lizilingling.mp3";
// The ids of real cards start at 1, so 0 is free for the picture of the back.
constexpr int kCardBack = 0;
/// A card at scale 1. Its picture has more pixels than that, to stay sharp when it is enlarged.
constexpr Size kCardSize{250, 350};

void showCard(Sprite& sprite, int id) {
    sprite.setPicture(fmt::format("collect/card_{}.png", id));
    sprite.setSize(kCardSize);
}

bool isOwned(const Node& card) { return CollectionManager::getInstance().getCollect(card.tag()).open; }

/// On each of up to two cards; of more, on two drawn by lot.
void addSparkles(const std::vector<Node*>& cards) {
    constexpr size_t kMost = 2;
    for (size_t turn = 0; turn < std::min(kMost, cards.size()); ++turn) {
        // With one or two cards the turn itself is the index, so none is left out; an empty list
        // never gets here.
        const size_t index = cards.size() > kMost ? static_cast<size_t>(std::rand()) % cards.size() : turn;
        cards[index]->add<ParticleSystem>("collect/kapian.plist").setPosition(kCardSize.centre());
    }
}

Action glide(float seconds, Vec2 place, Vec2 scale) {
    return together(moveTo(seconds, place), scaleTo(seconds, scale));
}

}  // namespace

void CollectionView::onRun() {
    addGrayLayer();
    loadUI("collect/collection.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    std::vector<Node*> owned;
    for (Node* node : ui().childrenNamed(kCard)) {
        auto* card = dynamic_cast<Sprite*>(node);
        if (!card) continue;
        showCard(*card, isOwned(*card) ? card->tag() : kCardBack);
        if (isOwned(*card)) owned.push_back(card);
    }
    addSparkles(owned);
}

bool CollectionView::onTouchBegan(const Touch& touch) {
    // While a card is enlarged, every touch belongs to it.
    if (closing_ || ui().child(kEnlarged) || pickClickNode(touch, {"close"})) return true;
    for (Node* card : ui().childrenNamed(kCard)) {
        if (!isOwned(*card) || !getIsClickNode(card, touch.location)) continue;
        setClickNode(card);
        SoundManager::getInstance().playClickTool();
        break;
    }
    return true;
}

// The end of the first tap enlarges the card. The end of the next, wherever it falls, finds the
// same click node and sends the card back.
void CollectionView::onTouchEnded(const Touch& /*touch*/) {
    Node* clicked = getClickNode();
    if (!clicked || closing_) return;
    if (clicked->name() != kCard) {
        closing_ = true;
        return removeSUINode(*this, ADD_UI_TYPE::Pop);
    }
    Node* enlarged = ui().child(kEnlarged);
    if (!enlarged) return zoomIn(*clicked);
    // zoomBack lowers the opacity, so further taps on the way back do not start it again.
    if (enlarged->opacity() == kOpaque) zoomBack(*clicked, *enlarged);
}

void CollectionView::zoomIn(Node& card) {
    auto& dimmer = ui().add<Sprite>("hui.png");
    dimmer.setName(kDimmer);
    dimmer.setPosition({340, 512});
    // Twice the design size, to cover the window beyond the design's edges as well.
    dimmer.setScale(dimmer.size().scaleTo(ScreenManager::getScreenDesignSize() * 2));

    // The card itself is hidden and a copy enlarged, so the original keeps the place and scale to
    // which the copy must return.
    card.setVisible(false);
    auto& enlarged = ui().add<Sprite>();
    showCard(enlarged, card.tag());
    enlarged.setName(kEnlarged);
    enlarged.setPosition(card.position());
    enlarged.setScale(card.scale());
    enlarged.run(glide(0.5f, {340, 440}, {2, 2}));
}

void CollectionView::zoomBack(Node& card, Node& enlarged) {
    enlarged.setOpacity(kBusyOpacity);
    // A tap may come while the card is still growing; it then turns back from the size it has
    // reached.
    enlarged.stopAllActions();
    enlarged.run(glide(0.5f, card.position(), card.scale()));
    // Waits as long as the glide takes, so the original appears just as the copy arrives. Clearing
    // the click node lets the album take a new tap.
    enlarged.after(0.5f, [this] {
        getClickNode()->setVisible(true);
        setClickNode(nullptr);
        ui().removeChild(kEnlarged);
        ui().removeChild(kDimmer);
    });
}

void CollectCardView::onRun() {
    addGrayLayer();
    loadUI("collect/collect.csb", ALIGNTYPE::Centre, SCALETYPE::Fit);
    SoundManager::getInstance().playEffect("hecai.mp3");
    ui().part("guang").run(EffectManager::spin(2));
    // The card is on show for 4 seconds and flies for 1, the length of the glide in flyAway; sound
    // and view end with it. If one of the two times changes, so must the other.
    run(sequence(delay(4), call([this] { flyAway(); }), delay(1),
                 call([] { SoundManager::getInstance().stopLoopEffect(kFlightSound); }), removeSelf()));
}

void CollectCardView::addCollectCard(int id) {
    Node& core = ui().part("core");
    core.removeAllChildren();
    showCard(core.add<Sprite>(), id);
    // Both ends of the pulse come from the scale at the time of the call: 0.8 swings between 0.88
    // and 0.72.
    core.run(forever(scaleTo(0.5f, core.scale() * 1.1f), scaleTo(0.5f, core.scale() * 0.9f)));
    auto& trail = ui().add<ParticleSystem>("collect/gensui.plist");
    trail.setName(kTrail);
    trail.setPosition(core.position());
}

void CollectCardView::flyAway() {
    ui().part("guang").setVisible(false);
    SoundManager::getInstance().playLoopEffect(kFlightSound);
    Node& core = ui().part("core");
    // The button belongs to another layer, so its world position is converted to the coordinates
    // in which the card moves.
    const Vec2 target = core.worldToParent(ButtonLayer::getInstance().cardTarget().worldPosition());
    const Action flight = glide(1, target, {0.1f, 0.1f});
    // The pulse also sets the scale and would fight the shrinking of the flight.
    core.stopAllActions();
    core.run(EffectManager::spin(0.5f));
    core.run(flight);
    // The trail makes the same flight to stay with the card; it is missing if addCollectCard was
    // not called.
    if (Node* trail = ui().child(kTrail)) trail->run(flight);
}

}  // namespace game
