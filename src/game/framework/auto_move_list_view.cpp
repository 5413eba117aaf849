/*
 * Runs a band of icons as a closed ring. Filling the band lays the icons end to end, slides it in
 * and starts the automatic scrolling, which shares scrollBy with the finger. After each step, sort
 * carries icons that have left one end round to the other. A touch starts on an icon or on the
 * bare area and then becomes a tap, a scroll or a drop, with the click node and fingerScrolls_
 * recording which. SideListView adds a shared UI and remembers which style of list it holds.
 */
#include "game/framework/auto_move_list_view.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/reward_video_manager.h"

namespace game {
namespace {

/// A finger that has come this far is no longer tapping.
constexpr float kTapTravel = 50;
constexpr int kSlideTag = 1;

}  // namespace

void AutoMoveListView::showIcons(const Icons& icons, const ListContents& contents,
                                 AUTOMOVELIST_DIRECTION direction) {
    // A list of one item or none gives nothing to choose, so the band slides out and its old icons
    // stay as they were.
    if (icons.size() < 2) return setListVisible(false);
    int number = 0;
    for (const auto& icon : icons) {
        icon->setIconName(contents.iconName);
        // Counts up before use, so the first icon is 1, and the picture and the chosen mark below
        // use the same number.
        icon->setIconNum(++number);
        icon->setIconStyle(contents.style);
        icon->setListView(this);
        icon->addFile(fmt::format(fmt::runtime(contents.picture), number), contents.scale);
        icon->setIsClickFlag(contents.mark);
        icon->onClickEffect(number == contents.chosen);
    }
    addIconView(icons, direction);
    setListVisible(true);
    // Needed because addIconView has switched the scrolling off.
    setAutoEnable(true);
}

void AutoMoveListView::addIconView(const Icons& icons, AUTOMOVELIST_DIRECTION direction) {
    setUpdating(false);
    direction_ = direction;
    area().removeAllChildren();
    const Size room = area().size();
    for (const auto& icon : icons) {
        // The icons added so far give the offset of the next one, so each must be added before the
        // next is placed. With cells of 200 and 180 the middles lie at 100 and 290, counted from
        // the left or down from the top.
        const float middle = getCurrentSize() + cellOf(*icon) / 2;
        icon->setPosition(isHorizontal() ? Vec2{middle, room.height / 2}
                                         : Vec2{room.width / 2, room.height - middle});
        area().addChild(icon);
    }
}

float AutoMoveListView::cellOf(const Node& icon) const {
    // No cell is shorter than kLeastCell, which is also the longest step that scrollBy takes
    // between two sorts.
    return std::max(kLeastCell, along(icon.size().at({1, 1})));
}

float AutoMoveListView::getCurrentSize() const {
    float length = 0;
    for (const Node* icon : area().children()) length += cellOf(*icon);
    return length;
}

void AutoMoveListView::setAutoEnable(bool enable) {
    autoEnable_ = enable;
    setUpdating(enable);
}

// Moves one unit per call, whatever time has passed: to the left in a horizontal band, upwards in
// a vertical one.
void AutoMoveListView::update(float /*seconds*/) { scrollBy(isHorizontal() ? -1 : 1); }

void AutoMoveListView::scrollBy(float distance) {
    using enum AUTOMOVETOUCH_DIRECTION;
    // At most one full lap is scrolled. An empty ring has length 0, so the loop does not run at
    // all.
    const Vec2 axis = isHorizontal() ? Vec2{1, 0} : Vec2{0, 1};
    // A cell at a time, so that a flick leaves no icon stranded outside the ring.
    for (float left = std::clamp(distance, -getCurrentSize(), getCurrentSize()); left != 0;) {
        const float step = std::clamp(left, -kLeastCell, kLeastCell);
        left -= step;
        for (Node* icon : area().children()) icon->setPosition(icon->position() + axis * step);
        if (isHorizontal()) {
            sort(step > 0 ? Right : Left);
        } else {
            sort(step > 0 ? Up : Down);
        }
    }
}

void AutoMoveListView::sort(AUTOMOVETOUCH_DIRECTION move) {
    using enum AUTOMOVETOUCH_DIRECTION;
    // An icon wraps once it is wholly past the end, and only the end that it moves towards is
    // checked. In a horizontal ring of 600 with cells of 200, an icon moving left to -101 goes to
    // 499, and one moving right to 501 goes to -99.
    const float ring = getCurrentSize();
    const float top = area().size().height;
    for (Node* icon : area().children()) {
        const float half = cellOf(*icon) / 2;
        const auto [x, y] = icon->position();
        if (isHorizontal()) {
            if (move == Left && x < -half) icon->setX(x + ring);
            if (move == Right && x > ring - half) icon->setX(x - ring);
        } else {
            if (move == Up && y > top + half) icon->setY(y - ring);
            if (move == Down && y < top - ring + half) icon->setY(y + ring);
        }
    }
}

Vec2 AutoMoveListView::hiddenPlace() const {
    const Node& background = ui().part("bg");
    // A tenth more than the background's scaled size, so that it clears the edge. A width of 200
    // at scale 1.5 gives 330, to the right if the background lies right of the design's middle,
    // else to the left.
    const Size reach = background.size() * ui().scale() * 1.1f;
    const Vec2 middle = kScreenDesign.centre();
    if (isHorizontal()) return {0, background.position().y > middle.y ? reach.height : -reach.height};
    return {background.position().x > middle.x ? reach.width : -reach.width, 0};
}

void AutoMoveListView::setListVisible(bool visible) {
    SoundManager::getInstance().playAddTool();
    // Otherwise a hide that is still under way would take a list that has just been opened with it.
    stopActions(kSlideTag);
    // Touches are refused as soon as the band starts to leave, while it can still be seen.
    touchEnable_ = visible;
    if (!visible) return run(sequence(moveTo(0.5f, hiddenPlace(), Ease::out(6)), hide()), kSlideTag);
    setVisible(true);
    // Only the first show jumps to the hidden place. Later ones start from wherever the last slide
    // stopped, so a hide that is cut short turns back smoothly.
    if (firstShow_) setPosition(hiddenPlace());
    firstShow_ = false;
    run(moveTo(0.5f, {}, Ease::out(6)), kSlideTag);
}

bool AutoMoveListView::popInOk() {
    Node* button = ui().child("btn_ok");
    // A visible button below full opacity counts as hidden. A UI without the button also answers
    // false.
    if (!button || (button->isVisible() && button->opacity() == kOpaque)) return false;
    // It may still be shrinking away from the list before.
    button->setOpacity(kOpaque);
    EffectManager::addToBigUI(*button);
    return true;
}

void AutoMoveListView::confirm(Node& button) {
    dismissOk(button, "jiantou.mp3");
    setListVisible(false);
    tellParent("game_listview_btn_ok");
}

bool AutoMoveListView::onTouchBegan(const Touch& touch) {
    if (!touchEnable_) return false;
    setClickNode(nullptr);
    if (Node* button = ui().child("btn_ok"); getIsClickButton(button, touch.location)) {
        confirm(*button);
        return false;
    }
    if (!getIsClickNode(&area(), touch.location)) return false;
    const auto icons = area().children();
    // The circle gives icons with small pictures a target of at least kLeastCell across.
    const auto icon = std::ranges::find_if(icons, [&](const Node* candidate) {
        return getIsClickNode(candidate, touch.location) ||
               getIsClickNodeCircle(candidate, touch.location, kLeastCell);
    });
    if (icon != icons.end()) SoundManager::getInstance().playClickTool();
    // A touch between icons takes the area itself as click node: it can still become a scroll, but
    // on release it is no icon and taps nothing.
    setClickNode(icon != icons.end() ? *icon : &area());
    return true;
}

void AutoMoveListView::onTouchMoved(const Touch& touch) {
    if (fingerScrolls_) {
        // Both points are converted to the area's own units, so that the icons keep up with the
        // finger when the UI is scaled.
        scrollBy(along(area().fromWorld(touch.location) - area().fromWorld(touch.previous)));
    } else if (getClickNode()) {
        decideTouch(touch);
    } else if (getDropNode()) {
        onListDropMoved(touch);
    }
}

void AutoMoveListView::decideTouch(const Touch& touch) {
    // Where items can be pulled out, the finger does not scroll the band. In a vertical band, 50
    // or more sideways starts a drop, while movement along the band does nothing.
    if (getIsDroped()) {
        const auto* icon = dynamic_cast<ListIconView*>(getClickNode());
        const Vec2 way = touch.location - touch.start;
        const float across = std::abs(isHorizontal() ? way.y : way.x);
        if (across >= kTapTravel && icon && !isLocked(*icon)) onListDropBegan(touch);
    } else if (touch.travel() >= kTapTravel) {
        fingerScrolls_ = true;
        setUpdating(false);
        // Without a click node, the release after a scroll is not taken for a tap.
        setClickNode(nullptr);
    }
}

void AutoMoveListView::onTouchEnded(const Touch& touch) {
    // A band whose automatic scrolling was switched off stays still after the finger lifts.
    if (fingerScrolls_ && autoEnable_) setUpdating(true);
    fingerScrolls_ = false;
    auto* icon = dynamic_cast<ListIconView*>(getClickNode());
    setClickNode(nullptr);
    // A locked icon goes to the reward video instead of being chosen, and the marks stay as they
    // are.
    if (icon && isLocked(*icon)) return RewardVideoManager::getInstance().onClickIconLock(*icon);
    if (icon) return tap(*icon, touch.location);
    if (getDropNode()) onListDropEnded(touch);
}

void AutoMoveListView::tap(ListIconView& icon, Vec2 location) {
    // Every mark is cleared first, which leaves the tapped icon as the only marked one.
    for (Node* node : area().children()) {
        if (auto* other = dynamic_cast<ListIconView*>(node)) other->onClickEffect(false);
    }
    icon.onClick(location);
    icon.onClick();
    icon.onClickEffect(true);
}

void SideListView::onRun() {
    Node* button = loadUI("q_csb/list.csb", ALIGNTYPE::Right, SCALETYPE::Fit).child("btn_ok");
    if (!button) return;
    // Stays hidden until popInOk brings it in.
    button->setVisible(false);
    ParManager::addNodeParticle("particle_btn_ok.plist", *button);
}

void SideListView::addSUISprite(ListIconView& icon) {
    Node& picture = icon.part("icon");
    picture.add<Sprite>(icon.getIconNum() <= 4 ? "q_5/ui/badge_heart.png" : "q_5/ui/badge_star.png")
        .setPosition(picture.size().at({0.5f, 0}));
}

bool SideListView::switchTo(int style) {
    // The same style keeps its icons and answers false, so that showList does not build them
    // again.
    if (style == currentList_) {
        if (!isListShown()) setListVisible(true);
        return false;
    }
    currentList_ = style;
    return true;
}

}  // namespace game
