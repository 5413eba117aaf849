/*
 * Fills the item band for one make-up tool and acts on the item that is tapped. A click first
 * stores the item's number as the tool's choice, then takes one of three ways: things without a
 * brush are put on at once, item 0 of a brush wipes its layer, and another item readies the brush.
 * The tool table decides which, so a new tool needs a row there rather than code here.
 */
#include "game/levels/gk5/hua_zhuang_list_view.h"

#include "game/levels/gk5/hua_zhuang_view.h"
#include "game/paint/draw_manager.h"

namespace game {

using List = KELUGK5HuaZhuang_LIST;

void KELUGK5HuaZhuangListView::addList(List kind) {
    // A kind without a row in the table leaves the other fields at their defaults.
    ListContents contents{.style = static_cast<int>(kind)};
    if (const MakeUpTool* tool = findMakeUpTool(kind)) {
        contents.iconName = tool->iconName;
        contents.count = tool->items;
        contents.picture = tool->iconPicture;
        contents.chosen = tool->chosen();
    }
    showList<KELUGK5HuaZhuangListIconView>(contents);
}

KELUGK5HuaZhuangView& KELUGK5HuaZhuangListIconView::level() const {
    return dynamic_cast<KELUGK5HuaZhuangView&>(*getListView()->parent());
}

void KELUGK5HuaZhuangListIconView::onClick() {
    level().toolView().initTool();
    const MakeUpTool* tool = findMakeUpTool(static_cast<List>(getIconStyle()));
    if (!tool) return;
    // Comes before the branches, because dressing and the colour of the brush's tip depend on the
    // stored choice.
    tool->choose(getIconNum());
    if (!tool->brush) {
        putOn(*tool);
    } else if (getIconNum() == 0) {
        wipeOff(*tool);
    } else {
        loadBrush(*tool);
    }
}

void KELUGK5HuaZhuangListIconView::putOn(const MakeUpTool& tool) const {
    // New hair takes the place of the salon's hairstyle, and headwear that of its clip.
    if (tool.kind == List::Hair) data().setSelectTypeKELUGAME(0);
    // Item 0 takes off the headwear only, and leaves the salon's clip alone.
    if (tool.kind == List::Headwear && getIconNum() != 0) {
        data().setGK4TouShiKELUGAME(0);
        level().showHairClip();
    }
    (level().*tool.dress)(true);
    level().toolView().setDone(tool.part);
    level().toolView().onDecodeEnd();
}

// Lashes and brows fall to the default: their brushes jump too, but their tips keep their look.
void KELUGK5HuaZhuangListIconView::loadBrush(const MakeUpTool& tool) const {
    KELUGK5HuaZhuangToolView& tools = level().toolView();
    switch (tool.kind) {
        case List::Eyeliner: tools.addYanXian(); break;
        case List::EyeShadow: tools.addYanYing(); break;
        case List::Lipstick: tools.addKouHong(); break;
        case List::Blush: tools.addSaiHong(); break;
        default: break;
    }
    tools.onForeverJumpTool(tool.name, true);
}

void KELUGK5HuaZhuangListIconView::wipeOff(const MakeUpTool& tool) const {
    const FaceLayer& layer = *tool.brush->layer;
    // Replaces the 0 that the click has just stored. For the lips it becomes 1, the item whose
    // picture is their canvas.
    tool.choose(layer.plainItem);
    DrawManager::getInstance().clearDrawImage(layer.canvas);
    if (Sprite* sprite = level().spriteOf(layer)) sprite->setPicture(layer.canvas);
}

}  // namespace game
