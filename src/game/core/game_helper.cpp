/*
 * Finds, copies and places nodes, and cuts or compares pictures pixel by pixel. Both public
 * searches run through one template and differ only in their test. Copying is split in two:
 * copyContent picks the class and content, then copyNode sets the common properties and descends
 * into the children. The pixel loops cover only the area that both pictures share, so pictures of
 * different sizes are never read out of range.
 */
#include "game/core/game_helper.h"

#include <charconv>

#include "engine/particles/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/text/bitmap_label.h"
#include "engine/text/label.h"
#include "game/framework/hua_dong.h"
#include "game/paint/draw_manager.h"

namespace game {
namespace {

/// The alpha below which a pixel counts as blank.
constexpr int kFaint = 20;

template <class Matches>
Node* search(const Node* root, const Matches& matches) {
    if (!root) return nullptr;
    const auto children = root->children();
    // All direct children are tested before any subtree, so a match here wins over a deeper one
    // under an earlier child. The root itself is not tested.
    if (const auto found = std::ranges::find_if(children, matches); found != children.end()) return *found;
    for (const Node* child : children) {
        if (Node* found = search(child, matches)) return found;
    }
    return nullptr;
}

/// A node of the same kind and size that shows the same thing.
std::shared_ptr<Node> copyContent(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        auto copy = make<Label>(label->text(), label->style());
        copy->setSize(label->fixedSize());
        copy->setVerticalAlign(label->verticalAlign());
        return copy;
    }
    if (const auto* label = dynamic_cast<const BitmapLabel*>(&node))
        return make<BitmapLabel>("y_fnt/1.fnt", label->text());
    if (dynamic_cast<const ParticleSystem*>(&node)) return make<ParticleSystem>("Quiltmoor/lizi.plist");
    if (const auto* picture = dynamic_cast<const RenderTexture*>(&node)) {
        auto copy = make<Sprite>();
        // The copy gets the picture as it is now, so later drawing into the original does not show
        // in it.
        copy->setImage(picture->toImage());
        return copy;
    }
    std::shared_ptr<Node> copy = make<Node>();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        auto twin = make<Sprite>(sprite->texture());
        twin->setFlipped(sprite->isFlipped());
        copy = twin;
    }
    copy->setSize(node.size());
    return copy;
}

}  // namespace

Node* GameHelper::getChildFromNodeByName(const Node* root, std::string_view name) {
    return search(root, [&](const Node* node) { return node->name() == name; });
}

Node* GameHelper::getChildFromNodeByNameAndTag(const Node* root, std::string_view name, int tag) {
    return search(root, [&](const Node* node) { return node->name() == name && node->tag() == tag; });
}

int GameHelper::StringToInt(std::string_view text) {
    // In a text of blanks alone the search returns npos; the minimum turns that into the full
    // length, and nothing remains.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
    // from_chars accepts a minus sign but no plus sign, so a plus has to be taken off first.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    // When there are no digits or the number does not fit, from_chars leaves the value at 0. It
    // stops at the first other character, so " +12ab" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Vec2 GameHelper::getNodeVecFromAnotherNode(const Node& node, const Node& other, bool byPosition) {
    // Going through world coordinates lets the two nodes have different parents. The result is in
    // the space of the parent of `node`, ready for setPosition.
    return node.worldToParent(byPosition ? other.worldPosition() : other.toWorld({}));
}

void GameHelper::reset_anchorpoint(Node& node, Vec2 anchor) {
    // The shift needs the old anchor, so the position is set first. For a 100 by 40 node at scale
    // 2, going from anchor (0, 0) to (0.5, 0.5) moves the position by (100, 40).
    node.setPosition(node.position() + node.size().at(anchor - node.anchor()) * node.scale());
    node.setAnchor(anchor);
}

std::shared_ptr<Node> GameHelper::copyNode(const Node* node, bool deep) {
    if (!node) return nullptr;
    auto copy = copyContent(*node);
    const auto* picture = dynamic_cast<const RenderTexture*>(node);
    // A render texture is copied as a plain sprite, so the anchor that counts is the one of the
    // sprite inside it.
    copy->setAnchor(picture ? picture->sprite().anchor() : node->anchor());
    copy->setPosition(node->position());
    copy->setScale(node->scale());
    copy->setRotation(node->rotation());
    copy->setName(node->name());
    copy->setVisible(node->isVisible());
    copy->setOpacity(node->opacity());
    copy->setZ(node->z());
    if (deep) {
        for (const Node* child : node->children()) copy->addChild(copyNode(child, true));
    }
    return copy;
}

void GameHelper::resetSpriteShow(Sprite& sprite, std::string_view maskFile, std::string_view pictureFile) {
    const Image mask = Image::load(maskFile);
    Image picture = Image::load(pictureFile);
    for (int y = 0; y < std::min(mask.height(), picture.height()); ++y) {
        for (int x = 0; x < std::min(mask.width(), picture.width()); ++x) {
            // A mask alpha of 20 or less clears the pixel, while 21 keeps it. Picture pixels
            // fainter than 20 are left as they are, and so is whatever lies beyond the edge of the
            // mask.
            if (mask.at(x, y).a <= kFaint && picture.at(x, y).a >= kFaint) picture.at(x, y) = {};
        }
    }
    sprite.setImage(picture);
}

float GameHelper::getDrawColorPercent(std::string_view canvasFile, std::string_view targetFile) {
    const Image& canvas = DrawManager::getInstance().getInitImageIcon(canvasFile);
    const Image& target = DrawManager::getInstance().getDrawImageIcon(targetFile);
    int counted = 0;
    int matches = 0;
    for (int y = 0; y < std::min(canvas.height(), target.height()); ++y) {
        for (int x = 0; x < std::min(canvas.width(), target.width()); ++x) {
            // A pixel that is blank in only one of the two still counts, and as a miss, because
            // the alphas differ. Paint outside the target therefore lowers the result.
            if (canvas.at(x, y).a < kFaint && target.at(x, y).a < kFaint) continue;
            ++counted;
            if (canvas.at(x, y) == target.at(x, y)) ++matches;
        }
    }
    // With 200 pixels counted and 150 equal this gives 75. Two blank pictures give 0 instead of a
    // division by zero.
    return counted == 0 ? 0 : static_cast<float>(matches) / static_cast<float>(counted) * 100;
}

HuaDong& GameHelper::createJianTouWithTag(int layout, Node& parent, const Node& target, float scale,
                                          std::string_view eventName, bool anyTouch) {
    auto& guide = parent.add<HuaDong>();
    guide.initWithtag(layout);
    guide.setClaimAnyTouch(anyTouch);
    guide.setName("jiantou_line");
    guide.setShuoMing(eventName);
    // The guide has to be in its parent by now, since the conversion gives a position in the space
    // of that parent.
    guide.setPosition(getNodeVecFromAnotherNode(guide, target, true));
    guide.setRotation(target.rotation());
    // The factor comes on top of the scale of the target: a target at 0.5 with a factor of 2 gives
    // a guide at 1.
    guide.setScale(target.scale() * scale);
    return guide;
}

}  // namespace game
