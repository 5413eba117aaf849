/*
 * Fills a row of slots with app icons, one after another. onRun() hides the view and gives each
 * slot a spinner; startFilling() begins a chain in which each filled slot starts the next. The
 * first slot draws from xinApps(), the others from huoBaoApps() in a random order. After the last
 * one the icons wobble in turn.
 */
#include "game/services/add_more_view.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/text/label.h"

namespace game {
namespace {

constexpr const char* kFile = "apps/add_more_anim_node.csb";
constexpr int kWaitTag = 1203;
constexpr int kSlots = 3;

}  // namespace

void AddMoreView::onRun() {
    loadUI(kFile, ALIGNTYPE::None, SCALETYPE::None);
    setVisible(false);
    for (Node* slot : slots()) {
        setLabel(*slot, {});
        addSpinner(*slot, *slot);
    }
    waitForLists(kWaitTag);
}

void AddMoreView::play_anim() {
    setVisible(true);
    ui().run(ReaderManager::getActionFromStudio(kFile, false), ReaderManager::kTimelineTag);
}

void AddMoreView::startFilling() {
    hotOrder_ = RandomOrder(manager().huoBaoApps().count());
    addIcon();
}

void AddMoreView::addIcon() {
    if (filledCount_ >= std::ssize(slots())) return fillEnded();
    // The count goes up as a slot is begun, so below it is 1 for the first slot.
    Node& slot = *slots()[filledCount_++];
    if (filledCount_ > 1) {
        const int index = hotOrder_.getSuiJiShu();
        // A negative index means that the order has no more to give, and filling ends early.
        index >= 0 ? addIcon(slot, manager().huoBaoApps(), index) : fillEnded();
    } else if (const AppList& list = manager().xinApps(); list.count() > 0) {
        addIcon(slot, list, std::rand() % list.count());
    } else {
        // The count is already 1, so this call goes on to the second slot.
        addIcon();  // Every new app is installed already.
    }
}

void AddMoreView::addIcon(Node& slot, const AppList& list, int index) {
    slot.setVisible(true);
    slot.setColor(kWhite);
    // The retry repeats this call with the same slot and index, so no other app is drawn and the
    // slot is not counted twice. It holds references, so slot and list must outlive the wait.
    if (waitsForIcon(list, index, 0.1f, [this, &slot, &list, index] { addIcon(slot, list, index); })) return;
    const APP_TYPE& app = list.apps[index];
    addIconSprite(slot, app, 1);
    slot.removeChild(kSpinner);
    setLabel(slot, labelFor(shownText(app.app_name)));
    slot.setName(app.app_name);
    remember(slot, app);
    if (filledCount_ < kSlots) return addIcon();
    fillEnded();
    wobbleInTurn();
}

std::string AddMoreView::labelFor(std::string_view appName) {
    constexpr size_t kMostBytes = 36;
    constexpr size_t kMostBesideHyphens = 33;
    const auto hyphens = static_cast<size_t>(std::ranges::count(appName, '-'));
    // A name of 40 bytes is cut to 36, but with two hyphens to 33 + 2 = 35, and with five to 38.
    // kMostLabelBytes is the limit in each case.
    const bool isLongWithHyphens = appName.size() > kMostBytes && hyphens > 0;
    return std::string(wholeCharacters(
        appName, std::min(isLongWithHyphens ? kMostBesideHyphens + hyphens : kMostBytes, kMostLabelBytes)));
}

void AddMoreView::setLabel(const Node& slot, std::string text) {
    // A slot without a label of the same tag is passed over, as the cast then gives null.
    if (auto* label = dynamic_cast<Label*>(ui().part("name_root").childByTag(slot.tag()))) {
        label->setText(std::move(text));
    }
}

void AddMoreView::wobbleInTurn() {
    // The pause lasts one second for each slot. With three slots a round takes 0.5 + 3 seconds,
    // and as the rounds are equally long, the starts at 0, 1 and 2 seconds stay a second apart.
    const Action wobble = forever(rotateTo(0.15f, 10), rotateTo(0.2f, -10), rotateTo(0.15f, 0),
                                  delay(static_cast<float>(slots().size())));
    float wait = 0;
    for (Node* slot : slots()) slot->run(sequence(delay(wait++), wobble));
}

bool AddMoreView::onTouchBegan(const Touch& touch) {
    constexpr float kReach = 150;
    setClickNode(nullptr);
    for (Node* slot : slots()) {
        // The first slot within reach is kept, even if the circles of others overlap there.
        if (!getClickNode() && getIsClickNodeCircle(slot, touch.location, kReach)) setClickNode(slot);
    }
    return getClickNode() != nullptr;
}

// Needs a slot chosen by onTouchBegan(), which answers true only when it has one.
void AddMoreView::onTouchEnded(const Touch& /*touch*/) { openStorePage(*getClickNode()); }

}  // namespace game
