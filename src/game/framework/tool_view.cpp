/*
 * Runs a panel of tools from its entrance to its exit. `onEnter` records where each tool starts,
 * and `restore` goes back to those records after any hop, lift or drag. During a touch the click
 * node tells the state: while it is set the touch may still become a tap, and once a drag has
 * started it is null and moves go to the `onToolDrop...` methods. A box with a lid is two tools,
 * of which `onDecodeHeZiState` shows one.
 */
#include "game/framework/tool_view.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/collection_manager.h"
#include "game/services/reward_video_manager.h"

namespace game {
namespace {

constexpr float kDragThreshold = 60;
constexpr int kMostTapTravel = 50;

// Joined with the group's name, since tools in different groups may share a name: "pen" in "tool1"
// is recorded as "tool1pen".
std::string recordName(const Node& tool) { return tool.parent()->name() + tool.name(); }

bool takesTouches(const Node& tool) {
    return tool.name() != "noclick" && tool.name() != "yingzi" && tool.name() != "gai";
}

bool isLocked(const Node& tool) { return RewardVideoManager::getInstance().getNodeIsLock(tool, false); }

void setShadowVisible(const Node& tool, bool visible) {
    if (Node* shadow = BaseView::getYingZi(tool)) shadow->setVisible(visible);
}

// The move is relative and the tool stays up, so a second lift would raise it by 60. `restore`
// brings it down.
void lift(Node& tool) {
    tool.run(moveBy(0.2f, {0, 30}));
    setShadowVisible(tool, false);
}

/// One of the two pictures of a box with a lid.
struct BoxPicture {
    std::string box;
    bool open;
};

// Cuts off the ending and the one character before it: "red_kai" gives the box "red", open, and
// "red_guan" the same box, shut. A name that is nothing but the ending is no box.
std::optional<BoxPicture> boxPictureOf(const Node& tool) {
    const std::string& name = tool.name();
    for (const std::string_view ending : {"kai", "guan"}) {
        if (name.size() > ending.size() && name.ends_with(ending)) {
            return BoxPicture{name.substr(0, name.size() - ending.size() - 1), ending == "kai"};
        }
    }
    return {};
}

}  // namespace

void ToolView::onEnter() {
    // Emptied first, so that entering again does not leave old records, which `restore` would find
    // before the new ones.
    toolPositions_.clear();
    for (Node* tool : tools()) {
        toolPositions_.push_back(
            {recordName(*tool), tool->tag(), tool->position(), tool->rotation(), tool->scale()});
        RewardVideoManager::getInstance().addNodeLock(*tool);
    }
}

std::vector<Node*> ToolView::tools() const {
    std::vector<Node*> all;
    for (const Node* group : ui().part("tool").children())
        std::ranges::copy(group->children(), std::back_inserter(all));
    return all;
}

Node* ToolView::toolAt(Vec2 location) const {
    for (const Node* group : ui().part("tool").children()) {
        const auto members = group->children();
        // Searched from the back, because later children are drawn over earlier ones. Between
        // groups, the first with a hit wins.
        const auto topMost = std::find_if(members.rbegin(), members.rend(), [&](const Node* tool) {
            return takesTouches(*tool) && getIsClickNode(tool, location);
        });
        if (topMost != members.rend()) return *topMost;
    }
    return nullptr;
}

bool ToolView::confirmAt(Vec2 location) {
    Node* button = ui().child("btn_ok");
    if (!getIsClickButton(button, location)) return false;
    SoundManager::getInstance().playEffect("duigou.mp3");
    button->setOpacity(kBusyOpacity);
    tellParent("tool_ok");
    button->stopAllActions();
    button->run(fadeOut(0.5f));
    addExitAction(TOOL_COME_ROTAION::Down);
    return true;
}

// Needs a click node. Clearing it is what turns the touch into a drag for `onTouchMoved` and
// `onTouchEnded`. A locked tool keeps it, so lifting the finger can still reach the lock.
void ToolView::tryToDrag(const Touch& touch) {
    if (!isLocked(*getClickNode()) && onToolDropBegan(touch)) setClickNode(nullptr);
}

bool ToolView::onTouchBegan(const Touch& touch) {
    if (!pickClickNode(touch, {"qingchu"})) {
        if (confirmAt(touch.location)) return true;
        setClickNode(toolAt(touch.location));
    }
    if (!getClickNode()) return false;
    if (dropType_ == TOOL_DROP_TYPE::AtOnce) tryToDrag(touch);
    return true;
}

void ToolView::onTouchMoved(const Touch& touch) {
    if (!getClickNode()) return onToolDropMoved(touch);
    if (getClickNode()->name() == "bg" || dropType_ != TOOL_DROP_TYPE::TowardsPlayArea) return;
    const Vec2 travel = touch.location - touch.start;
    // Up counts as towards the play area, or left on a vertical panel. At a screen scale of 0.5
    // the finger has to travel 30. If the subclass declines, each further move past the threshold
    // asks again.
    if ((isVertical_ ? -travel.x : travel.y) >= kDragThreshold * ScreenManager::getScreenSmallScale())
        tryToDrag(touch);
}

void ToolView::onTouchEnded(const Touch& touch) {
    Node* tool = getClickNode();
    if (!tool) {
        CollectionManager::getInstance().openCollect();
        return onToolDropEnded(touch);
    }
    // The fraction is dropped before comparing, so a travel of 50.9 is still a tap.
    if (static_cast<int>(touch.travel()) > kMostTapTravel || tool->name() == "bg") return;
    SoundManager::getInstance().playClickTool();
    if (isLocked(*tool)) return RewardVideoManager::getInstance().onClickNodeLock(*tool);
    CollectionManager::getInstance().openCollect();
    onToolClick(touch);
}

// Leaves visibility and opacity to the caller. A tool without a record only has its actions
// stopped.
void ToolView::restore(Node& tool) const {
    tool.stopAllActions();
    for (const TOOLPOSITION& start : toolPositions_) {
        if (start.name != recordName(tool) || start.tag != tool.tag()) continue;
        tool.setPosition(start.position);
        tool.setRotation(start.rotation);
        tool.setScale(start.scale);
        tool.setColor(kWhite);
        return;
    }
}

void ToolView::initTool() {
    for (Node* tool : tools()) {
        restore(*tool);
        tool->setVisible(true);
        tool->setOpacity(kOpaque);
    }
    // Has to come last: the loop has just made both pictures of each box visible, and this hides
    // the open ones.
    onDecodeHeZiState(nullptr);
}

void ToolView::onDecodeHeZiState(const Node* box) {
    const auto tapped = box ? boxPictureOf(*box) : std::nullopt;
    for (Node* tool : tools()) {
        if (const auto picture = boxPictureOf(*tool)) {
            // Tapping "red_guan" shows "red_kai" and shuts the other boxes. Tapping "red_kai"
            // opens nothing, so "red_guan" comes back.
            const bool opens = tapped && !tapped->open && tapped->box == picture->box;
            tool->setVisible(picture->open == opens);
        }
        // Shadows follow after the pictures have been switched, as they copy the visibility of
        // their tool.
        if (Node* shadow = takesTouches(*tool) ? getYingZi(*tool) : nullptr) {
            shadow->stopAllActions();
            shadow->setVisible(tool->isVisible());
        }
    }
}

void ToolView::addComeAction(TOOL_COME_ROTAION from) {
    clearEvent(true);
    setVisible(true);
    // An exit still under way would otherwise end by hiding the panel that is coming in.
    stopAllActions();
    if (from == TOOL_COME_ROTAION::FromRight) {
        setX(1000 * ScreenManager::getScreenFullScaleX());
    } else if (from == TOOL_COME_ROTAION::FromBelow) {
        setY(-1000 * ScreenManager::getScreenFullScaleY());
    } else {
        return;
    }
    run(sequence(moveTo(0.5f, {}, Ease::BackOut), call([this] { clearEvent(false); })));
}

void ToolView::addExitAction(TOOL_COME_ROTAION to) {
    clearEvent(true);
    stopAllActions();
    if (to != TOOL_COME_ROTAION::ToRight && to != TOOL_COME_ROTAION::Down) return;
    const Vec2 away = to == TOOL_COME_ROTAION::ToRight ? Vec2{400 * ScreenManager::getScreenFullScaleX(), 0}
                                                       : Vec2{0, -400 * ScreenManager::getScreenFullScaleY()};
    // The slide out starts from the origin, where `addComeAction` brings the panel to rest.
    setPosition({});
    run(sequence(moveTo(0.5f, away, Ease::BackIn), hide()));
}

void ToolView::addTanChuBtn(Node& buttons) {
    float wait = 0.1f;
    for (Node* button : buttons.children()) {
        button->setVisible(false);
        // The resting place is read while the action is being built, before the jump of 200 to the
        // side, so each button slides back to where it was.
        button->run(sequence(delay(wait), show(), moveBy(0, {200, 0}),
                             moveTo(0.5f, button->position(), Ease::BackOut)));
        wait += 0.2f;
    }
    clearEvent(true);
    // With three buttons the slides start at 0.1, 0.3 and 0.5 seconds and the last ends at 1.0;
    // `wait` is then 0.7, so this comes at 1.2, after all have arrived.
    after(wait + 0.5f, [this] { clearEvent(false); });
}

// The first tool of that name in any group is taken; with none, nothing happens beyond the reset.
void ToolView::pointOut(std::string_view name, bool reset, const Action& action) {
    if (reset) initTool();
    const auto all = tools();
    const auto tool = std::ranges::find(all, name, &Node::name);
    if (tool == all.end()) return;
    // Also from the middle of a hop it lands where it belongs.
    restore(**tool);
    (*tool)->run(action);
    // `restore` does not undo this; `initTool` makes the shadow opaque again.
    if (Node* shadow = getYingZi(**tool)) shadow->setOpacity(0);
}

void ToolView::onForeverJumpTool(std::string_view name, bool reset) {
    pointOut(name, reset, forever(EffectManager::hop()));
}

void ToolView::onJumpOnceTool(std::string_view name, bool reset) {
    pointOut(name, reset, EffectManager::hop());
}

void ToolView::onToolClickJump() {
    Node* tool = getClickNode();
    if (!tool) return;
    tool->run(EffectManager::hop());
    if (Node* shadow = getYingZi(*tool)) {
        shadow->setVisible(false);
        shadow->run(sequence(delay(0.5f), show()));
    }
}

void ToolView::onToolClickMove() {
    if (Node* tool = getClickNode()) lift(*tool);
}

void ToolView::onToolClickGray() {
    Node* tool = getClickNode();
    if (!tool) return;
    tool->setColor({100, 100, 100});
    setShadowVisible(*tool, false);
}

void ToolView::onToolClickShake() {
    if (Node* tool = getClickNode()) EffectManager::playShake(*tool);
}

void ToolView::onToolClickDropMove() {
    Node* tool = getDropNode();
    if (!tool) return;
    tool->run(EffectManager::swing(20));
    lift(*tool);
}

// With the drop node gone, the whole panel is reset instead. Otherwise only that tool is put back,
// and one hidden during the drag stays hidden along with its shadow.
void ToolView::onToolClickDropMoveEnd() {
    Node* tool = getDropNode();
    if (!tool) return initTool();
    restore(*tool);
    if (tool->isVisible()) setShadowVisible(*tool, true);
}

}  // namespace game
