#include "game/services/app_view.h"

#include <algorithm>
#include <utility>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr int kWaitTag = 1200;
constexpr int kColumns = 4;
constexpr float kRowHeight = 220;
constexpr float kMostTapTravel = 20;

/// The slots of the new row that carry a badge, for each `AppManager::badgeRow`.
constexpr int kBadgeTable[AppManager::kBadgeRows][4] = {
    {1, 4, 6, 11}, {2, 5, 8, 12}, {3, 6, 8, 11}, {1, 3, 5, 10}, {2, 4, 10, 12}, {3, 5, 7, 10},
};

/// The first page of a run brings its icons in one by one; later ones show them at once.
bool isFirstPage() { return AppManager::getInstance().getisFirst(); }

void fadeInFromNothing(Node& node) {
    node.setOpacity(0);
    node.run(fadeIn(0.5f));
}

}  // namespace

void AppView::onRun() {
    buildPage();
    spinner_ = showWaiting(newSlots());
    if (!isFirstPage()) return waitForLists(kWaitTag);
    spinner_->setVisible(false);
    after(0.5f, [this] {
        spinner_->setVisible(true);
        waitForLists(kWaitTag);
    });
}

void AppView::buildPage() {
    const auto load = [](Node& parent, std::string_view file, ALIGNTYPE align, SCALETYPE scale) -> Node& {
        return parent.addChild(ReaderManager::getNodeFromStudio(file, align, scale, kPopupDesign));
    };
    const Size window = windowSize();
    // The wall and the bar are wider than the window, which must not show while the page slides.
    auto& sheet = add<Layout>();
    sheet.setSize(window);
    sheet.setClipping(true);
    setUIBgNode(&load(sheet, "apps/apps_bj_shu.csb", ALIGNTYPE::Centre, SCALETYPE::Cover));

    scrollView_ = sheet.add<ScrollView>(Size{window.width, window.height - safeTopInset()});
    scrollView_->setName("scroll_view");
    scrollView_->setContentSize(window);
    scrollView_->setOffset(scrollView_->minOffset());
    setUINode(&load(scrollView_->content(), "apps/apps_shu.csb", ALIGNTYPE::Top, SCALETYPE::Fit));
    for (Node* child : ui().children()) {
        if (child->name() == "close") child->setVisible(false);
    }

    closeBar_ = load(sheet, "apps/apps_shu_close.csb", ALIGNTYPE::TopLeft, SCALETYPE::Fit);
    closeBar_->setY(closeBar_->position().y - safeTopInset());
}

void AppView::onEnter() {
    listenToTouches(opensOverADialog(*parent()) ? TouchPriority::kAppsOverDialog : TouchPriority::kApps);
    PromotionPopup::onEnter();
}

void AppView::onExit() {
    manager().setisFirst(false);
    PromotionPopup::onExit();
}

void AppView::getHttp() {
    if (manager().huoBaoApps().isSettled() && std::exchange(layoutPending_, false)) fitPageToGrid();
    PromotionPopup::getHttp();
}

void AppView::fitPageToGrid() {
    constexpr float kBottomMargin = 20;
    hotRowCount_ = (manager().huoBaoApps().count() + kColumns - 1) / kColumns;
    Node& end = ui().part("end");
    end.setY(hotRows().position().y - kRowHeight * newSlots().scale().x * static_cast<float>(hotRowCount_));
    scrollable_ = end.position().y < 0;

    const Size window = windowSize();
    const float height =
        window.height - scrollView_->content().fromWorld(end.worldPosition()).y + kBottomMargin;
    ui().setY(ui().position().y + height - window.height);
    scrollView_->setContentSize({window.width, height});
    scrollView_->setOffset(scrollView_->minOffset());
}

void AppView::addXin(int newSlotIndex) {
    const AppList& list = manager().xinApps();
    const auto slots = newSlots().children();
    if (newSlotIndex >= std::ssize(slots) || newSlotIndex >= list.count()) {
        return after(isFirstPage() ? 0 : 0.33f, [this] { addGengDuo(); });
    }
    const bool hasBadge = std::ranges::count(kBadgeTable[manager().badgeRow], newSlotIndex) > 0;
    addIcon({*slots[newSlotIndex], list, newSlotIndex, hasBadge,
             [this, newSlotIndex] { addXin(newSlotIndex + 1); }},
            true);
}

void AppView::addGengDuoCeng(int hotRow) {
    // The shelves wait for the rows; a page that gets none shows none.
    ui().removeChild("empty_shelves");
    if (hotRow == hotRowCount_) return fillEnded();
    Node& shelf = hotRows().addChild(
        ReaderManager::getNodeFromStudio("apps/apps_1ceng_shu.csb", ALIGNTYPE::None, SCALETYPE::None));
    Node& slots = shelf.part("gengduo");
    for (Node* slot : slots.children()) slot->setVisible(false);
    shelf.setTag(hotRow);
    shelf.setY(-kRowHeight * slots.scale().y * static_cast<float>(hotRow));
    addGengDuoIcon(hotRow, 0);
}

void AppView::addGengDuoIcon(int hotRow, int hotSlotIndex) {
    const AppList& list = manager().huoBaoApps();
    const auto slots = hotRows().childByTag(hotRow)->part("gengduo").children();
    const int index = hotRow * kColumns + hotSlotIndex;
    if (hotSlotIndex >= std::ssize(slots) || index >= list.count()) {
        return after(0.08f, [this, hotRow] { addGengDuoCeng(hotRow + 1); });
    }
    const bool hasBadge = std::ranges::count(manager().Bottom_New, index) > 0;
    addIcon({*slots[hotSlotIndex], list, index, hasBadge,
             [this, hotRow, hotSlotIndex] { addGengDuoIcon(hotRow, hotSlotIndex + 1); }},
            true);
}

void AppView::addIcon(const Entry& entry, bool firstTry) {
    Node& slot = entry.slot;
    const APP_TYPE& app = entry.list.apps[entry.index];
    nameSlot(slot, app);
    if (waitsForIcon(entry.list, entry.index, 0.01f, [this, entry] { addIcon(entry, false); })) {
        return moveSpinner(*spinner_, slot);
    }
    Sprite& icon = addIconSprite(slot, app);
    slot.setVisible(true);
    spinner_->setVisible(false);
    if (isFirstPage() || !firstTry) {
        fadeInFromNothing(icon);
        fadeInFromNothing(slot.part("name"));
    }
    if (entry.hasBadge) {
        auto& badge = slot.add<Sprite>("apps/more_new.png");
        badge.setName("badge");
        badge.setPosition(slot.size().at({0.95f, 0.95f}));
    }
    isFirstPage() ? after(0.01f, entry.fillNext) : entry.fillNext();
}

bool AppView::onTouchBegan(const Touch& touch) {
    if (Node* close = closeBar_->child("close"); getIsClickNode(close, touch.location)) {
        setClickNode(close);
    } else {
        scrollView_->onTouchBegan(touch);
        setClickNode(this);
    }
    return true;
}

void AppView::onTouchMoved(const Touch& touch) {
    if (getClickNode() == this && scrollable_) scrollView_->onTouchMoved(touch);
}

void AppView::onTouchEnded(const Touch& touch) {
    Node& clicked = *getClickNode();
    if (&clicked == this) {
        scrollView_->onTouchEnded(touch);
        if (touch.travel() <= kMostTapTravel) openAppAt(touch.location);
        return;
    }
    EffectManager::playToFlatToInit(clicked, clicked.scale());
    SoundManager::getInstance().playEffect("apps/click_btn.mp3");
    slideOut(Side::Left, 0.3f);
}

void AppView::openAppAt(Vec2 point) const {
    // What has scrolled away under the awning is out of sight.
    if (getIsClickNode(closeBar_->child("awning"), point)) return;
    const auto opens = [this, point](const Node& slots) {
        return std::ranges::any_of(slots.children(), [&](const Node* slot) {
            return getIsClickNode(slot, point) && openStorePage(*slot);
        });
    };
    if (opens(newSlots())) return;
    for (Node* row : hotRows().children()) {
        if (opens(row->part("gengduo"))) return;
    }
}

}  // namespace game
