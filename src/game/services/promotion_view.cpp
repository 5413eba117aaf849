/*
 * Shows promoted apps in the slots of popups, from waiting for the lists to opening a store page.
 * waitForLists repeats getHttp until the lists are settled, and startFilling in a dialog then
 * deals list indices in random order, one slot at a time. nameSlot ties a slot to its store link,
 * which openStorePage looks up when the slot is tapped. Popups hide the banner on entering and ask
 * for it again on leaving, once no other popup is running.
 */
#include "game/services/promotion_view.h"

#include <algorithm>
#include <numeric>

#include "engine/actions/actions.h"
#include "engine/text/label.h"
#include "game/app/layers.h"
#include "game/core/effect_manager.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr int kSlideTag = 1210;

/// A view that is leaving has stopped running, so it does not count itself.
bool isAnyPopupUp() {
    const auto isUp = [](const Node* node) {
        return dynamic_cast<const PromotionPopup*>(node) && node->isRunning();
    };
    return std::ranges::any_of(Engine::current().scene().children(), isUp) ||
           std::ranges::any_of(UiLayer::getInstance().children(), isUp);
}

}  // namespace

RandomOrder::RandomOrder(int count) : candidates_(count) {
    std::iota(candidates_.begin(), candidates_.end(), 0);
}

// An index leaves the candidates as it is drawn. With 3 candidates and a random number of 7,
// position 7 % 3 = 1 is taken: [0, 1, 2] answers 1 and leaves [0, 2].
int RandomOrder::getSuiJiShu() {
    if (candidates_.empty()) return -1;
    const auto drawn = candidates_.begin() + std::rand() % std::ssize(candidates_);
    const int index = *drawn;
    candidates_.erase(drawn);
    return index;
}

// ---- PromotionView

void PromotionView::waitForLists(int actionTag) {
    waitTag_ = actionTag;
    // The repeated check has to be running before the direct one below: if the lists are already
    // settled, getHttp stops it by its tag. In the other order it would be left behind and start
    // the filling a second time.
    run(forever(delay(0.1f), call([this] { getHttp(); })), waitTag_);
    getHttp();
}

void PromotionView::getHttp() {
    if (!areListsSettled()) return;
    stopActions(waitTag_);
    startFilling();
}

void PromotionView::fillEnded() {
    for (const Ref<>& spinner : spinners_) {
        if (spinner) spinner->setVisible(false);
    }
}

bool PromotionView::waitsForIcon(const AppList& list, int index, float seconds, std::function<void()> again) {
    // An icon that failed, or is long in coming, leaves an empty frame, and the filling goes on.
    if (!manager().isIconWorthWaitingFor(list, index)) return false;
    manager().requestIcon(list, index);
    after(seconds, std::move(again));
    return true;
}

void PromotionView::nameSlot(Node& slot, const APP_TYPE& app) {
    remember(slot, app);
    slot.setColor(kWhite);
    slot.setName(app.app_name);
    slot.part<Label>("name").setText(std::string(wholeCharacters(shownText(app.app_name), kMostLabelBytes)));
}

Sprite& PromotionView::addIconSprite(Node& slot, const APP_TYPE& app, float margin) {
    auto& icon = slot.addChild(make<Sprite>(), -1);
    icon.setName("app_icon");
    if (app.image && !app.image->empty()) icon.setImage(*app.image);
    icon.setPosition(slot.size().centre());
    // A 100 pixel wide icon with a margin of 20 in a 240 wide slot is scaled by 240 / 120 = 2, and
    // so drawn 200 wide.
    icon.setScale(Size{icon.size().width + margin, icon.size().height + margin}.scaleTo(slot.size()));
    return icon;
}

bool PromotionView::openStorePage(const Node& slot) const {
    const auto link = storeLinks_.find(&slot);
    if (link == storeLinks_.end()) return false;
    SDKManager::getInstance().onApp(link->second);
    return true;
}

Sprite& PromotionView::addSpinner(Node& parent, const Node& slot) {
    Sprite& spinner = EffectManager::addSpinner(parent, kSpinner, 0.5f);
    spinners_.emplace_back(spinner);
    moveSpinner(spinner, slot);
    return spinner;
}

// A position is relative to the parent. If the spinner hangs on the slot itself, the slot's middle
// serves directly; otherwise it goes through world coordinates into the parent's.
void PromotionView::moveSpinner(Node& spinner, const Node& slot) {
    const Vec2 middle = slot.size().centre();
    spinner.setVisible(true);
    spinner.setPosition(spinner.parent() == &slot ? middle : spinner.worldToParent(slot.toWorld(middle)));
}

// ---- PromotionPopup

bool PromotionPopup::opensOverADialog(const Node& parent) {
    return parent.child(kAppView) || parent.child(kExitDialog);
}

void PromotionPopup::init() {
    PromotionView::init();
    setX(-windowSize().width);
    run(moveTo(kSlideSeconds, {}, Ease::BackOut), kSlideTag);
}

void PromotionPopup::onEnter() {
    setName(nameInScene_);
    SDKManager::getInstance().hideBanner();
}

void PromotionPopup::onExit() {
    setName(nameAfterwards_);
    if (!isAnyPopupUp()) SDKManager::getInstance().showBanner();
}

void PromotionPopup::slideOut(Side side, float waitSeconds) {
    setTouchEnabled(false);
    // Moves add up, so a slide in that is still under way would leave the view in sight.
    stopActions(kSlideTag);
    const Vec2 outside{static_cast<float>(side) * windowSize().width, 0};
    run(sequence(delay(waitSeconds), moveTo(kSlideSeconds, outside, Ease::BackIn), removeSelf()));
}

Node& PromotionPopup::showWaiting(Node& slots) {
    const auto all = slots.children();
    for (Node* slot : all) slot->setVisible(false);
    Node& spinner = addSpinner(ui(), all.empty() ? slots : *all.front());
    spinner.setOpacity(155);
    return spinner;
}

// ---- PromotionDialog

void PromotionDialog::loadDialog(std::string_view file, std::string_view slots,
                                 std::vector<std::string_view> buttons) {
    addGrayLayer();
    slots_ = loadUI(file, ALIGNTYPE::Centre, SCALETYPE::Fit, kPopupDesign).part(slots);
    // Only views of the paths are kept, so their text must outlive the dialog, as string literals
    // do.
    buttons_ = std::move(buttons);
}

void PromotionDialog::startFilling() {
    order_ = RandomOrder(list().count());
    addIcon();
}

void PromotionDialog::addIcon() {
    const auto all = slots().children();
    // No index is drawn once the slots are full; -1 stands for full slots and for used-up apps
    // alike.
    const int currentIndex = filledCount_ < std::ssize(all) ? order_.getSuiJiShu() : -1;
    if (currentIndex < 0) return fillEnded();
    // The count goes up before the call, because an override may come back to addIcon() for the
    // next slot before it returns.
    addIcon(*all[filledCount_++], currentIndex);
}

bool PromotionDialog::onTouchBegan(const Touch& touch) {
    setClickNode(nullptr);
    for (Node* slot : slots().children()) {
        if (!getClickNode() && isSlotHit(*slot, touch.location)) setClickNode(slot);
    }
    for (const std::string_view path : buttons_) {
        Node* button = ui().child(path);
        if (!getClickNode() && getIsClickNode(button, touch.location)) setClickNode(button);
    }
    return true;
}

void PromotionDialog::onTouchEnded(const Touch& /*touch*/) {
    const Node* tapped = getClickNode();
    if (!tapped) return;
    // A filled slot bears its app's name, which could equal a button's, so the parent decides here
    // and not the name.
    if (tapped->parent() == slots_) {
        openStorePage(*tapped);
    } else {
        onButton(tapped->name());
    }
}

}  // namespace game
