/*
 * Builds what a list item shows and fixes its size on the way. Children are looked up again by
 * name: `addFile` searches for "icon" and "icon_bg" to learn whether the size is already settled,
 * and `onClickEffect` finds the previous mark the same way.
 */
#include "game/framework/list_icon_view.h"

#include "engine/scene/sprite.h"
#include "game/core/effect_manager.h"
#include "game/services/reward_video_manager.h"

namespace game {
namespace {

constexpr const char* kMarkName = "list_yes";

// The node must already have its parent, and the parent its final size, since the position is
// worked out from that size just once.
Node& place(Node& node, std::string_view name, Vec2 fractions) {
    node.setName(name);
    node.setPosition(node.parent()->size().at(fractions));
    return node;
}

}  // namespace

void ListIconView::setBox(Size size) {
    setAnchor(kCentre);
    setSize(size);
}

void ListIconView::addFile(const std::string& file, float scale) {
    constexpr float kWithBorder = 1.28f;
    fileName_ = file;
    // Only the first picture on an item without a background sizes it: 100 wide at scale 0.5 gives
    // a box 64 wide.
    const bool bare = !child("icon") && !child("icon_bg");
    auto& picture = add<Sprite>(file);
    picture.setScale(scale);
    if (bare) setBox(picture.size() * (kWithBorder * scale));
    place(picture, bare ? "icon" : "", kCentre);
    RewardVideoManager::getInstance().addIconLock(*this);
}

void ListIconView::addBgFile(std::string_view file) {
    auto& background = addChild(make<Sprite>(file), -1);
    setBox({background.size().width, background.size().height + 10});
    place(background, "icon_bg", kCentre);
}

void ListIconView::addMoreNode(std::shared_ptr<Node> first, std::shared_ptr<Node> second, Size size) {
    setBox(size);
    place(addChild(std::move(first)), "icon1", {0.25f, 0.5f});
    place(addChild(std::move(second)), "icon2", {0.75f, 0.5f});
}

void ListIconView::onClickEffect(bool selected) {
    // The old mark goes first, so choosing an item twice does not stack two marks.
    removeChild(kMarkName);
    if (!selected) return;
    if (mark_ == Mark::Ring) {
        place(addChild(make<Sprite>("list_yes_1.png"), -1), kMarkName, kCentre).run(EffectManager::spin(4));
    } else if (mark_ == Mark::Underline) {
        place(addChild(make<Sprite>("list_yes_2.png"), -1), kMarkName, {0.5f, 0}).setAnchor({0.5f, 0});
    }
}

}  // namespace game
