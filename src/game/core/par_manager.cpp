/*
 * Starts the game's particle effects, most of them on the effect layer at world points, together
 * with their sounds. The named effects build on addParticle, which sets the position and the
 * screen's scale, and some replace or multiply that scale afterwards. Nothing is remembered here:
 * a glow is found again by the name, or the name and tag, that it was given on the layer.
 */
#include "game/core/par_manager.h"

#include <fmt/core.h>

#include <cstdlib>

#include "engine/actions/actions.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kGuideGlow = "particle_guide";

void playDressing() { SoundManager::getInstance().playEffect("huanzhuang.mp3"); }

ParticleSystem& addEnlarged(std::string_view file, const Node& at, float factor) {
    auto& particles = ParManager::addParticle(file, at);
    // Multiplies the screen scale that addParticle has set, so a factor of 1 leaves the usual
    // size.
    particles.setScale(particles.scale() * factor);
    return particles;
}

std::string outfitParticles(int number) {
    return fmt::format("particle/huanzhuang/particle_huanzhuang{}.plist", number);
}

/// From a bottom corner of the node, in six legs from side to side.
void addZigzag(const Node& node, bool fromLeft) {
    // The points are turned into world points before the spark starts, since it runs on the effect
    // layer. It does not follow the node if that moves meanwhile.
    std::vector<Vec2> way;
    for (int leg = 1; leg <= 6; ++leg) {
        // Odd legs go to the side opposite the start, even legs back. From the left, leg 1 ends at
        // (6/7, 1/7) of the node's size, leg 2 at (1/7, 2/7) and leg 6 at (1/7, 6/7); from the
        // right the sides are swapped.
        const bool right = (leg % 2 == 1) == fromLeft;
        way.push_back(node.toWorld(node.size().at(Vec2{right ? 6.0f : 1.0f, static_cast<float>(leg)} / 7)));
    }
    auto& spark =
        ParManager::addParticle(outfitParticles(3), node.toWorld({fromLeft ? 0 : node.size().width, 0}));
    spark.setScale(1);
    spark.run(moveThrough(2, way));
}

/// Left and right of the node's position, by fractions of the size that it is shown at.
void addPair(const Node& node, Vec2 fractions) {
    for (const float side : {-1.0f, 1.0f}) {
        // Only x is mirrored. For a node shown at 200 by 100, fractions of (0.25, -0.11) give
        // offsets of (-50, -11) and (50, -11). They are added to the node's position, which is in
        // its parent's space, hence parentToWorld.
        const Vec2 offset = (node.size() * node.scale()).at(fractions * Vec2{side, 1});
        ParManager::addParticle("huanzhuang/huanyanjing.plist", node.parentToWorld(node.position() + offset));
    }
    playDressing();
}

std::vector<Node*> glowsOf(const Node& node) {
    // A list of its own, so the filter leaves the layer's children alone, and removeEffTiShi can
    // detach glows while it walks the list. A node must have the same name and tag at removal as
    // when its glow was added.
    auto glows = EffectLayer::getInstance().children();
    std::erase_if(glows,
                  [&](const Node* glow) { return glow->name() != node.name() || glow->tag() != node.tag(); });
    return glows;
}

}  // namespace

ParticleSystem& ParManager::addParticle(std::string_view file, Vec2 worldPoint) {
    auto& particles = EffectLayer::getInstance().add<ParticleSystem>(file);
    particles.setPosition(worldPoint);
    particles.setScale(ScreenManager::getScreenSmallScale());
    particles.setRemovesItself(true);
    return particles;
}

ParticleSystem& ParManager::addParticle(std::string_view file, const Node& at) {
    return addParticle(file, at.worldPosition());
}

// The position is in the node's own space, so the particles move and scale with it. Unlike
// addParticle, this sets neither the screen scale nor self-removal.
ParticleSystem& ParManager::addNodeParticle(std::string_view file, Node& node, Vec2 fractions) {
    auto& particles = node.add<ParticleSystem>(file);
    particles.setPosition(node.size().at(fractions));
    return particles;
}

void ParManager::addChuXianParticle(const Node& at) {
    addParticle("particle/chuxian/xiaoxing.plist", at);
    SoundManager::getInstance().playEffect("chuxian.mp3");
}

void ParManager::addWanChengXiaoParticle(const Node& at, bool withSound) {
    addParticle("wancheng/xiaochenggong.plist", at);
    if (withSound) SoundManager::getInstance().playEffect("xiaochenggong.mp3");
}

void ParManager::addTongGuanPar(bool withSound) {
    // The top piece takes the scale for the full width in place of the small one. The two at the
    // bottom edge keep what addParticle gave them.
    addParticle("wancheng/tongguan2.plist", windowSize().at({0.5f, 1}))
        .setScale(ScreenManager::getScreenFullScaleX());
    addParticle("wancheng/tongguan.plist", windowSize().at({0.3f, 0}));
    addParticle("wancheng/tongguan1.plist", windowSize().at({0.7f, 0}));
    if (withSound) SoundManager::getInstance().playEffect("zhizuowancheng.mp3");
}

void ParManager::addHuanZhuangParticle(const Node& at, bool colour) {
    if (colour) {
        // Replaces the screen's scale instead of multiplying it.
        addParticle("huanzhuang/huanzhuang.plist", at).setScale(0.5f);
        SoundManager::getInstance().playEffect("huanyifu.mp3");
    } else {
        addParticle("huanzhuang/huankuzi.plist", at);
        playDressing();
    }
}

void ParManager::addHuanZhuangParticle2(const Node& at, bool pair) {
    if (pair) {
        addZigzag(at, true);
        addZigzag(at, false);
    } else {
        // The remainder plus 1 is 1, 2 or 3, which must match the numbered files: a random 7 gives
        // 2, so particle_huanzhuang2.plist.
        addParticle(outfitParticles(std::rand() % 3 + 1), at).setScale(1);
    }
    playDressing();
}

void ParManager::addErHuanPar(const Node& earrings) { addPair(earrings, {0.45f, 0}); }

void ParManager::addYanJingPar(const Node& eyes) { addPair(eyes, {0.25f, -0.11f}); }

void ParManager::addXiangLianPar(const Node& at, float factor) {
    addEnlarged("Quiltmoor/xuanzeyanse.plist", at, factor);
    playDressing();
}

void ParManager::addEffTiShi(const Node& at, float factor) {
    // The glow that is already there stays as it is, so a new factor takes effect only after
    // removeEffTiShi.
    if (!glowsOf(at).empty()) return;
    auto& glow = addEnlarged("particle/particle_q.plist", at, factor);
    glow.setName(at.name());
    glow.setTag(at.tag());
}

void ParManager::removeEffTiShi(const Node& at) {
    for (Node* glow : glowsOf(at)) glow->removeFromParent();
}

void ParManager::addGuideTiShi(const Node& at, float factor) {
    // Here the newer call wins: the old glow goes first, so the guide moves to the new node.
    removeGuideTiShi();
    addEnlarged("particle/particle_guide.plist", at, factor).setName(kGuideGlow);
}

void ParManager::removeGuideTiShi() { EffectLayer::getInstance().removeChild(kGuideGlow); }

void ParManager::addHuanRaoParticle(Node& node, std::string_view file) {
    auto& spark = addNodeParticle(file, node, {0, 0});
    spark.setName("huanrao_par");
    const auto toCorner = [&](Vec2 corner) { return moveTo(1, node.size().at(corner)); };
    // The last corner is the point where the spark was placed, so the rounds join without a jump.
    // In a box of 300 by 100 it passes (300, 0), (300, 100), (0, 100) and (0, 0). Each side takes
    // the same time, whatever its length. The corners are worked out once, from the size at the
    // time of the call.
    spark.run(forever(toCorner({1, 0}), toCorner({1, 1}), toCorner({0, 1}), toCorner({0, 0})));
}

}  // namespace game
