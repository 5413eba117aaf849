#pragma once

#include "engine/particles/particle_system.h"
#include "game/core/singleton.h"

namespace game {

/// The catalogue of particle effects: where each goes, how large it is and what it sounds like.
/// They play on the effect layer unless it says otherwise.
class ParManager : public Singleton<ParManager> {
public:
    static ParticleSystem& addParticle(std::string_view file, Vec2 worldPoint);
    static ParticleSystem& addParticle(std::string_view file, const Node& at);
    /// As a child of the node, at fractions of its size.
    static ParticleSystem& addNodeParticle(std::string_view file, Node& node, Vec2 fractions = kCentre);

    /// Something has become available.
    static void addChuXianParticle(const Node& at);
    /// A small step is done.
    static void addWanChengXiaoParticle(const Node& at, bool withSound);
    static void addWanChengParticle(const Node& at, bool withSound) {
        addWanChengXiaoParticle(at, withSound);
    }
    /// The confetti of a finished level.
    static void addTongGuanPar(bool withSound = true);

    /// A garment is put on: a change of colour, or any other.
    static void addHuanZhuangParticle(const Node& at, bool colour);
    /// A whole outfit is put on: two sparks zigzag up the node, or one burst.
    static void addHuanZhuangParticle2(const Node& at, bool pair);
    /// A sparkle on each earring, on each eye, on a necklace.
    static void addErHuanPar(const Node& earrings);
    static void addYanJingPar(const Node& eyes);
    static void addXiangLianPar(const Node& at, float factor);

    /// A glow that marks a target; each node has at most one.
    static void addEffTiShi(const Node& at, float factor = 1);
    static void removeEffTiShi(const Node& at);
    /// A glow of which there is only one at a time.
    static void addGuideTiShi(const Node& at, float factor = 1);
    static void removeGuideTiShi();

    /// A spark that circles the node's box, as its child.
    static void addHuanRaoParticle(Node& node,
                                   std::string_view file = "particle/huanrao/particle_huanrao.plist");
    /// No background has particles.
    static void addBgParticle(int /*background*/) {}
};

}  // namespace game
