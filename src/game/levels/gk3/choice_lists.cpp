/*
 * Offers the jacket styles and the colours of level 3 as two horizontal lists that report to their
 * parent when a choice is made. A style is chosen by a tap. A colour can be tapped or dragged to a
 * spot in the parent's background, and both ways end in the same choose method. The choice is
 * stored before the parent is told, so the parent can read it as soon as the event arrives.
 */
#include "game/levels/gk3/choice_lists.h"

#include <fmt/core.h>

#include "game/core/data_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr float kDropSpotDiameter = 200;

void sparkleOnTap(const Node& icon) {
    SoundManager::getInstance().playEffect("click_list.mp3");
    ParManager::addParticle("huanzhuang/huanxiuzi.plist", icon);
}

}  // namespace

// Places the picture a little above the middle once the base class has added it: in an icon 180
// high, at about 100.
void KELUGK3YangShiListIconView::addFile(const std::string& file, float scale) {
    ListIconView::addFile(file, scale);
    part("icon").setY(size().height * 0.5556f);
}

void KELUGK3YangShiListIconView::onClick() {
    sparkleOnTap(*this);
    dynamic_cast<KELUGK3YangShiListView&>(*getListView()).choose(*this);
}

// Needs the "yifu" sprite, so addSUISprite must have run for this icon.
void KELUGK3YangShiListIconView::bounce() {
    EffectManager::playToFlatToInit(part("icon/yifu"), {1, 1});
    SoundManager::getInstance().playClickToolDouDou();
}

void KELUGK3YangShiListView::onRun() {
    loadUI("q_csb/3_select_yangshi.csb", ALIGNTYPE::Centre, SCALETYPE::FitWidth);
}

// The picture's name has no {} in it, so all five icons share one background, and the numbered
// jacket is laid over it below. The style stored earlier bounces to show that it is the current
// one.
void KELUGK3YangShiListView::addList() {
    showItems<KELUGK3YangShiListIconView>({.iconName = "icon_KELUGK3_YangShi",
                                           .count = 5,
                                           .picture = "q_3/q_daoju/sy/q_bjys_1.png",
                                           .mark = ListIconView::Mark::None},
                                          AUTOMOVELIST_DIRECTION::Horizontal);
    for (Node* child : ui().part("quyu").children()) {
        auto& icon = dynamic_cast<KELUGK3YangShiListIconView&>(*child);
        addSUISprite(icon);
        if (icon.getIconNum() == data().getGK3YangShiKELUGAME()) icon.bounce();
    }
}

void KELUGK3YangShiListView::addSUISprite(KELUGK3YangShiListIconView& icon) {
    Node& tag = icon.part("icon");
    auto& jacket = tag.add<Sprite>(fmt::format("q_3/q_daoju/sy/q_bjysy_{}.png", icon.getIconNum()));
    jacket.setName("yifu");
    jacket.setPosition(tag.size().at({0.5f, 0.36f}));
}

// The choice is stored at once, but the parent hears of it a second later, which leaves time for
// the tap's sparkle.
void KELUGK3YangShiListView::choose(const ListIconView& icon) {
    data().setGK3YangShiKELUGAME(icon.getIconNum());
    clearEvent(true);
    after(1, [this] { tellParent("select_yangshi_over"); });
}

void KELUGK3YanSeListIconView::onClick() {
    sparkleOnTap(*this);
    dynamic_cast<KELUGK3YanSeListView&>(*getListView()).choose(*this);
}

void KELUGK3YanSeListView::onRun() {
    loadUI("q_csb/3_select_yanse.csb", ALIGNTYPE::Top, SCALETYPE::FitWidth);
}

void KELUGK3YanSeListView::addList() {
    showItems<KELUGK3YanSeListIconView>({.iconName = "icon_KELUGK3_YanSe",
                                         .count = 6,
                                         .picture = "q_3/q_daoju/sy/q_1bl_{}.png",
                                         .mark = ListIconView::Mark::None,
                                         .chosen = data().getGK3YanSeKELUGAME()},
                                        AUTOMOVELIST_DIRECTION::Horizontal);
    setIsDroped(true);
}

void KELUGK3YanSeListView::choose(const ListIconView& icon) {
    data().setGK3YanSeKELUGAME(icon.getIconNum());
    setListVisible(false);
    tellParent("select_yanse_over");
}

// The spot belongs to the background of the view that holds this list. The answer is null if the
// parent is no BaseView, has no background, or has no child of that name.
Node* KELUGK3YanSeListView::dropSpot() const {
    const auto* making = dynamic_cast<BaseView*>(parent());
    return making && making->getUIBgNode() ? making->getUIBgNode()->child("tishi_ndoe") : nullptr;
}

void KELUGK3YanSeListView::onListDropBegan(const Touch& touch) {
    AutoMoveListView::onListDropBegan(touch);
    setUpdating(false);
    if (const Node* spot = dropSpot()) ParManager::addGuideTiShi(*spot);
}

void KELUGK3YanSeListView::onListDropMoved(const Touch& touch) {
    if (!isCarrying()) return;
    if (!getIsClickNodeCircle(dropSpot(), tipPoint(touch), kDropSpotDiameter)) return onDropMove(touch);
    ParManager::removeGuideTiShi();
    // The icon is fetched before the copy is removed, because removing the copy ends the drag. Its
    // scale of 0 makes the chosen colour vanish from the list.
    auto& icon = dynamic_cast<ListIconView&>(*getDropNode());
    icon.setScale(0);
    getDropingView()->removeFromParent();
    choose(icon);
}

// A release away from the spot never reaches the removal in onListDropMoved, so the guide is taken
// away here as well.
void KELUGK3YanSeListView::onListDropEnded(const Touch& touch) {
    setUpdating(true);
    ParManager::removeGuideTiShi();
    AutoMoveListView::onListDropEnded(touch);
}

}  // namespace game
