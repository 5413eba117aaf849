/*
 * Gives views their shared behaviour: setting up touches, loading scene files, bringing pop-ups in
 * and out, and testing hits. init registers for touches and then lets onRun build the content,
 * normally through loadUI, which sets the node that ui() returns. Pop-up animations work on that
 * node, so a pop-up must have it before it is added or removed. Events travel up one level at a
 * time, from a view to its direct parent.
 */
#include "game/framework/base_view.h"

#include "engine/actions/actions.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"

namespace game {
namespace {

constexpr const char* kGrayLayer = "grayLayer";
/// Between two children that pop one after another.
constexpr float kStagger = 0.15f;

bool canBeHit(const Node* node) { return node && node->isShown() && node->opacity() > 0; }

void popInOneByOne(Node& content) {
    float wait = 0;
    for (Node* child : content.children()) {
        // The child's scale is read as the target before the next line sets it to 0; the other way
        // round it would stay invisible. The waits run 0, 0.5, 0.65, 0.8 and so on, so the rest
        // start when the first child is fully there.
        child->run(sequence(delay(wait), scaleTo(wait == 0 ? 0.5f : 0.3f, child->scale(), Ease::BackOut)));
        child->setScale(0);
        wait += wait == 0 ? 0.5f : kStagger;
    }
}

/// The last child goes first; the first one, the panel behind them, waits for all. Answers how long it takes.
float popOutOneByOne(Node& content) {
    const auto children = content.children();
    // The panel starts when the last of the others has gone. With five children those wait 0 to
    // 0.45 and take 0.3, so the panel waits 0.75 and the whole takes 1.25. The cast comes before
    // the subtraction because an unsigned count below 2 would wrap round.
    const float panelWaits = (static_cast<float>(children.size()) - 2) * kStagger + 0.3f;
    for (size_t index = 0; index < children.size(); ++index) {
        const bool isPanel = index == 0 && children.size() > 1;
        const float wait = isPanel ? panelWaits : static_cast<float>(children.size() - 1 - index) * kStagger;
        children[index]->run(sequence(delay(wait), scaleTo(isPanel ? 0.5f : 0.3f, 0, Ease::BackIn)));
    }
    return panelWaits + 0.5f;
}

void setTreePaused(Node& node, bool paused) {
    node.setPaused(paused);
    for (Node* child : node.children()) setTreePaused(*child, paused);
}

}  // namespace

void BaseView::init() {
    listenToTouches(touchPriority());
    onRun();
}

void BaseView::clearEvent(bool clear) {
    if (!touchListening()->priority) setTouchEnabled(!clear);
}

Node& BaseView::loadUI(std::string_view file, ALIGNTYPE align, SCALETYPE scale, Size design) {
    uiNode_ = addChild(ReaderManager::getNodeFromStudio(file, align, scale, design));
    return *uiNode_;
}

Node& BaseView::loadBackground(std::string_view file, int z, ALIGNTYPE align, Size design) {
    uiBgNode_ = addChild(ReaderManager::getNodeFromStudio(file, align, SCALETYPE::Cover, design), z);
    return *uiBgNode_;
}

void BaseView::tellParent(const std::string& event) const {
    // The event is dropped if the parent is not a view.
    if (auto* view = dynamic_cast<BaseView*>(parent())) view->callback(event);
}

void BaseView::reportAndLeave(const std::string& event) {
    // The parent must be told first, since a removed view no longer has one to tell.
    tellParent(event);
    removeFromParent();
}

Node* BaseView::pickClickNode(const Touch& touch, std::initializer_list<std::string_view> names) {
    clickNode_ = nullptr;
    for (const std::string_view name : names) {
        Node* candidate = ui().child(name);
        // The first name that is hit wins, so the order of the names settles overlaps.
        if (!clickNode_ && getIsClickNode(candidate, touch.location)) clickNode_ = candidate;
    }
    return clickNode_;
}

void BaseView::addSUINode(const std::shared_ptr<BaseView>& popup, ADD_UI_TYPE type) {
    Node& content = addChild(popup).ui();
    switch (type) {
        case ADD_UI_TYPE::Pop: return EffectManager::playBySmallToBig(content, content.scale());
        case ADD_UI_TYPE::OneByOne: return popInOneByOne(content);
        case ADD_UI_TYPE::Spin:
            // Here too the full scale is read before the content is shrunk to 0.
            content.run(together(scaleTo(0.5f, content.scale()), rotateBy(0.5f, 360, Ease::out(4))));
            return content.setScale(0);
    }
}

void BaseView::removeSUINode(BaseView& popup, ADD_UI_TYPE type, std::function<void()> done) {
    Node& content = popup.ui();
    const Action finish = call([&popup, done = std::move(done)] {
        // Runs while the pop-up is still in the tree, so `done` can still use it and its parent.
        if (done) done();
        popup.removeFromParent();
    });
    switch (type) {
        case ADD_UI_TYPE::Pop: content.run(sequence(scaleTo(0.5f, 0, Ease::BackIn), finish)); break;
        // The children carry their own actions, so the pop-up itself waits out the time that they
        // need.
        case ADD_UI_TYPE::OneByOne: popup.run(sequence(delay(popOutOneByOne(content)), finish)); break;
        case ADD_UI_TYPE::Spin:
            content.run(sequence(together(scaleTo(0.5f, 0), rotateBy(0.5f, -360, Ease::in(6))), finish));
            break;
    }
    popup.fadeGrayLayer();
}

void BaseView::addGrayLayer() {
    auto& gray = add<Sprite>("common/hui.png");
    gray.setName(kGrayLayer);
    gray.setPosition(windowSize().centre());
    // Twice the window's size, which leaves a margin on every side if the view is moved.
    gray.setScale(gray.size().scaleTo(windowSize() * 2));
    gray.setOpacity(0);
    gray.run(fadeIn(0.5f));
}

void BaseView::fadeGrayLayer() {
    if (Node* gray = child(kGrayLayer)) gray->run(fadeOut(0.5f));
}

void BaseView::removeGrayLayer() { removeChild(kGrayLayer); }

bool BaseView::getIsClickNode(const Node* node, Vec2 worldPoint) {
    // The bounding box is in the parent's coordinates, so the point is converted to those and not
    // to the node's own.
    return canBeHit(node) && node->boundingBox().contains(node->worldToParent(worldPoint));
}

bool BaseView::getIsClickNodeCircle(const Node* node, Vec2 worldPoint, float diameter) {
    return canBeHit(node) && (node->worldToParent(worldPoint) - node->position()).length() < diameter / 2;
}

bool BaseView::getIsClickNodeRect(const Node* node, Vec2 worldPoint, float side) {
    // The side is scaled with the screen, and half the square is then taken off the point to get
    // its corner.
    const Size square = Size{side, side} * ScreenManager::getScreenSmallScale();
    return canBeHit(node) &&
           node->boundingBox().intersects({node->worldToParent(worldPoint) - square.centre(), square});
}

bool BaseView::getIsClickButton(const Node* button, Vec2 worldPoint) {
    // A button at kBusyOpacity looks the same to the player but fails this test, which keeps it
    // from being pressed twice.
    return getIsClickNode(button, worldPoint) && button->opacity() == kOpaque;
}

bool BaseView::getIsClickColor(const Node* node, std::string_view pictureFile, Vec2 worldPoint) {
    constexpr int kReach = 3;
    constexpr int kSolidAlpha = 200;
    constexpr int kEnoughSamples = 30;
    if (!node || !node->boundingBox().contains(node->worldToParent(worldPoint))) return false;
    const Image picture = Image::load(pictureFile);
    const Vec2 point = node->fromWorld(worldPoint);
    int solid = 0;
    // Samples 6 by 6 pixels, from 3 before the point to 2 after it, and 30 of the 36 must be
    // solid. Pixels outside the picture count as clear: at x = 1 only four columns lie inside,
    // which gives at most 24 and so no hit.
    for (int y = static_cast<int>(point.y) - kReach; y < static_cast<int>(point.y) + kReach; ++y) {
        for (int x = static_cast<int>(point.x) - kReach; x < static_cast<int>(point.x) + kReach; ++x) {
            if (picture.contains(x, y - 1) && picture.at(x, y - 1).a >= kSolidAlpha) ++solid;
        }
    }
    return solid >= kEnoughSamples;
}

Node* BaseView::getYingZi(const Node& node) {
    if (!node.parent()) return nullptr;
    for (Node* sibling : node.parent()->children()) {
        // The tag pairs each shadow with its owner where several share a parent.
        if (sibling->name() == "yingzi" && sibling->tag() == node.tag()) return sibling;
    }
    return nullptr;
}

void BaseView::game_pause(Node& node) { setTreePaused(node, true); }

// Resumes the whole tree below the node, including nodes that were paused separately before.
void BaseView::game_resume(Node& node) { setTreePaused(node, false); }

}  // namespace game
