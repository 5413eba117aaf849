/*
 * Runs the make-up case: taps open a tool's list, and drags paint with its brush. A drag passes
 * through `onToolDropBegan`, which picks up the brush, `onToolDropMoved`, which paints under its
 * tip, and `onToolDropEnded`, which closes the drawing. The finished parts collect in `done_`,
 * whether painted here or put on from the list, and the full set brings out the list's OK button.
 */
#include "game/levels/gk5/hua_zhuang_tool_view.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/gk5/hua_zhuang_view.h"
#include "game/paint/draw_manager.h"

namespace game {
namespace {

constexpr int kPages = 6;

/// With nothing chosen, a brush paints the bare layer back.
std::string pictureToPaint(const MakeUpTool& tool) {
    // For the eyeliner, item 4 gives "q_5/zr/q_yx_4.png", while 0 gives the canvas
    // "q_5/zr/q_yx_0.png".
    if (tool.chosen() == 0) return tool.brush->layer->canvas;
    return fmt::format(fmt::runtime(tool.brush->picture), tool.chosen());
}

}  // namespace

void KELUGK5HuaZhuangToolView::onRun() {
    loadUI("q_csb/5_ui.csb", ALIGNTYPE::Bottom, SCALETYPE::FitWidth);
    setMaxPage(kPages);
    initPage(false, true);
    if (Node* left = ui().child("left")) left->setVisible(false);
}

void KELUGK5HuaZhuangToolView::onExit() {
    for (const MakeUpTool& tool : makeUpTools()) {
        if (tool.brush) DrawManager::getInstance().clearDrawImage(tool.brush->layer->canvas);
    }
    MoveToolView::onExit();
}

KELUGK5HuaZhuangView& KELUGK5HuaZhuangToolView::level() const {
    return dynamic_cast<KELUGK5HuaZhuangView&>(*parent());
}

void KELUGK5HuaZhuangToolView::onToolClick(const Touch& /*touch*/) {
    initTool();
    onToolClickJump();
    const std::string& name = getClickNode()->name();
    // The OK button has no row in the table, so it opens no list and only tells the level.
    if (const MakeUpTool* tool = findMakeUpTool(name)) level().addList(tool->kind);
    if (name == "btn_ok") tellParent("tool_ok");
}

bool KELUGK5HuaZhuangToolView::onToolDropBegan(const Touch& touch) {
    const MakeUpTool* tool = findMakeUpTool(getClickNode()->name());
    // Pupils, hair and jewellery have no brush and cannot be dragged.
    if (!tool || !tool->brush) return false;
    const FaceLayer& layer = *tool->brush->layer;
    level().addList(tool->kind);
    // The later drag steps find their tool again through this node's name.
    setDropNode(getClickNode());
    onDropBegin(touch, {.keepSource = layer.keepSource, .rotation = layer.rotation, .scaleFactor = 1});
    // Needs the carried view, so it follows `onDropBegin`.
    ParManager::addNodeParticle(layer.particle, *getDropingView(), layer.particleAt);
    DrawManager::getInstance().onDrawBegan(touch.location);
    return true;
}

void KELUGK5HuaZhuangToolView::onToolDropMoved(const Touch& touch) {
    if (!isCarrying()) return;
    // No null check is needed: the node was set in `onToolDropBegan`, which lets through only
    // tools with a row and a brush.
    const MakeUpTool& tool = *findMakeUpTool(getDropNode()->name());
    // Paints at the brush's tip, not under the finger.
    paint(tool, tipPoint(touch, tool.brush->point));
    onDropMove(touch);
}

void KELUGK5HuaZhuangToolView::paint(const MakeUpTool& tool, Vec2 point) {
    const FaceLayer& layer = *tool.brush->layer;
    // The lipstick is never blank: it starts out with the first colour.
    if (tool.kind == KELUGK5HuaZhuang_LIST::Lipstick && tool.chosen() == 0) tool.choose(layer.plainItem);
    Sprite* sprite = level().spriteOf(layer);
    DrawManager::getInstance().drawImage(sprite, point, layer.canvas, pictureToPaint(tool), DRAWTYPE::Copy,
                                         layer.radius, true);
    // The first stroke whose point lies on the layer's sprite marks the part as done; it need not
    // be covered.
    if (!getIsClickNode(sprite, point)) return;
    setDone(tool.part);
    SoundManager::getInstance().playTimeEffect("shua.mp3", 0.3f);
}

void KELUGK5HuaZhuangToolView::onToolDropEnded(const Touch& touch) {
    if (!getDropNode()) return;
    onDecodeEnd();
    DrawManager::getInstance().onDrawEnd();
    onDropEnd(touch);
}

void KELUGK5HuaZhuangToolView::onDecodeEnd() {
    // `okShown_` keeps the button from pulsing again after each later stroke or item.
    if (!done_.all() || okShown_) return;
    okShown_ = true;
    Node* button = level().listView().getUINode()->child("btn_ok");
    if (button && !button->isVisible()) EffectManager::playPulse(*button);
}

void KELUGK5HuaZhuangToolView::pageTo(int page) { ui().part("tool").run(moveTo(1, {rowX(page), 0})); }

// Only for kinds whose brush has a page and a tip picture, as neither the row nor the brush is
// checked. The eyeliner's node, for one, is "tool/tool2/yanxian".
void KELUGK5HuaZhuangToolView::colourTip(KELUGK5HuaZhuang_LIST kind) {
    const MakeUpTool& tool = *findMakeUpTool(kind);
    if (Node* brush = ui().child(fmt::format("tool/{}/{}", tool.brush->page, tool.name))) {
        brush->part<Sprite>("tou").setPicture(fmt::format(fmt::runtime(tool.brush->tip), tool.chosen()));
    }
}

}  // namespace game
