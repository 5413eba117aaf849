/*
 * Waits for the scissors to be carried onto the start mark and then plays the whole cut without
 * further input. Numbered pictures are handled in groups: dashed lines first, cut edges during the
 * cut, finished pieces at the end. The main sequence runs on the view and ends by telling the
 * parent, while the scissors' movement is a timeline on the UI node. The two are joined only by
 * their timing, so a change to one length affects the other.
 */
#include "game/levels/gk2/gk2_zhi_zuo_view.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "engine/files/scene_file.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kSceneFile = "q_csb/2_jian.csb";
constexpr const char* kSnipping = "Quiltmoor/jiandao.mp3";
constexpr float kMarkDiameter = 100;
// About 6.67 seconds, shared by the fading in of the cut edges and the looping sound. The 13
// bursts, half a second apart, take 6.5 seconds and so finish just before it.
constexpr float kCutSeconds = 20.0f / 3;
constexpr int kBurstsOfBits = 13;

/// Pictures under "root" that share a name and are numbered from 1.
struct Pictures {
    const char* name;
    int count;

    void run(Node& ui, const Action& action) const {
        for (Node* picture : in(ui)) picture->run(action);
    }
    void fadeInOver(Node& ui, float seconds) const { run(ui, EffectManager::appear(seconds)); }

    // Collects the nodes from 1 up to count, so "jian" with 4 gives root/jian1 to root/jian4. The
    // scene must number them without gaps.
    std::vector<Node*> in(Node& ui) const {
        std::vector<Node*> nodes;
        for (int number = 1; number <= count; ++number)
            nodes.push_back(&ui.part(fmt::format("root/{}{}", name, number)));
        return nodes;
    }
};

constexpr Pictures kDashedLines{"xuxian", 2};
constexpr Pictures kCutEdges{"jian", 4};
constexpr Pictures kFinishedPieces{"jianhao", 5};

}  // namespace

void KELUGK2ZhiZuoView::onRun() {
    loadBackground("q_csb/2_jian_bj.csb", -3);
    loadUI(kSceneFile, ALIGNTYPE::Centre, SCALETYPE::Fit);
    ui().part("jiandao").setVisible(false);
    for (const Pictures& pictures : {kDashedLines, kCutEdges, kFinishedPieces}) {
        for (Node* picture : pictures.in(ui())) picture->setVisible(false);
    }
    after(1.5f, [this] {
        kDashedLines.fadeInOver(ui(), 0.5f);
        EffectManager::addToolEffect(ui().part("jiandao"));
    });
}

bool KELUGK2ZhiZuoView::onTouchBegan(const Touch& touch) {
    if (Node& scissors = ui().part("jiandao"); getIsClickNode(&scissors, touch.location)) {
        setDropNode(&scissors);
        onDropBegin(touch);
        ParManager::addGuideTiShi(ui().part("start_node"));
    }
    return true;
}

// Once the mark is reached the copy is removed, so that same move must not go on to onDropMove.
void KELUGK2ZhiZuoView::onTouchMoved(const Touch& touch) {
    if (isCarrying() && getIsClickNodeCircle(&ui().part("start_node"), tipPoint(touch), kMarkDiameter)) {
        startCut();
    } else {
        onDropMove(touch);
    }
}

void KELUGK2ZhiZuoView::startCut() {
    ParManager::removeGuideTiShi();
    getDropNode()->setScale(0);
    // This ends the drag, and brings the HUD back.
    getDropingView()->removeFromParent();
    ui().run(playTimeline(kSceneFile, "jian_anim"), ReaderManager::kTimelineTag);
    // Counted from the start, snipping begins at 0.5 seconds, the sound stops at about 7.17, the
    // offcuts leave at 7.5, and the parent is told at 8.5, after their half-second slide.
    run(sequence(delay(0.5f), call([this] { snip(); }),  //
                 delay(kCutSeconds), call([] { SoundManager::getInstance().stopLoopEffect(kSnipping); }),
                 delay(1.0f / 3), call([this] { liftOffcuts(); }),  //
                 delay(1), call([this] { tellParent("zhizuo_over"); })));
}

void KELUGK2ZhiZuoView::snip() {
    run(repeat(kBurstsOfBits, sequence(call([this] { scatterBits(); }), delay(0.5f))));
    kCutEdges.fadeInOver(ui(), kCutSeconds);
    SoundManager::getInstance().playLoopEffect(kSnipping);
}

void KELUGK2ZhiZuoView::scatterBits() {
    auto& bits = ParManager::addParticle("Quiltmoor/jianbuliao.plist", ui().part("root/anim/jiandao1"));
    // Each burst emits for a third of a second, less than the half second between bursts, and
    // removes itself, so the emitters don't pile up.
    bits.setDuration(1.0f / 3);
    bits.setRemovesItself(true);
}

void KELUGK2ZhiZuoView::liftOffcuts() {
    kDashedLines.run(ui(), fadeOut(0.5f));
    kCutEdges.run(ui(), fadeOut(0.5f));
    kFinishedPieces.fadeInOver(ui(), 0.5f);
    const Vec2 away{ScreenManager::getScreenDesignWidth(), 0};
    ui().part("root/di_left").run(moveBy(0.5f, -away));
    ui().part("root/di_right").run(moveBy(0.5f, away));
    SoundManager::getInstance().playAddTool();
    ParManager::addParticle("huanzhuang/huanxiuzi.plist", ui().part("par"));
}

}  // namespace game
