/*
 * Keeps the scene tree: who belongs to whom, which nodes are running, and how position and tint
 * pass down when drawing. Parents own their children through shared pointers, and children point
 * back with a plain pointer that is cleared on parting. Hooks may change the tree while it is
 * being walked, so enter, exit and removal go through copied lists and check each child's parent
 * again. Changes of children or z clear drawOrder_, which is rebuilt at the next drawing.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/actions/scheduler.h"
#include "engine/engine.h"
#include "engine/files/resources.h"

namespace engine {

Node::~Node() {
    // A child that someone else still holds outlives its parent and must not keep a dangling
    // pointer to it.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Node::adopt(std::shared_ptr<Node> child, std::optional<int> z) {
    if (child->parent_) child->detach();
    if (z) child->z_ = *z;
    child->parent_ = this;
    // Refers to the node and not to its slot in the list, so it stays valid if entering adds or
    // removes siblings.
    Node& added = *children_.emplace_back(std::move(child));
    drawOrder_.clear();
    if (running_) added.enter();
}

std::shared_ptr<Node> Node::detach() {
    auto self = shared_from_this();
    // Keeps the node alive for the rest of the frame, so a node can remove itself from its own
    // callback, and the copied lists in the loops stay valid.
    Engine::current().keepUntilFrameEnd(self);
    // Comes before the unlinking, so the exit hooks still see the parent.
    exit();
    // The exit hook may have removed the node already.
    if (parent_) {
        std::erase(parent_->children_, self);
        parent_->drawOrder_.clear();
        parent_ = nullptr;
    }
    return self;
}

void Node::removeFromParent() { detach()->stopActionsOfTree(); }

void Node::removeChild(std::string_view name) {
    if (Node* found = child(name)) found->removeFromParent();
}

void Node::removeAllChildren() {
    for (Node* child : children()) {
        if (child->parent_ == this) child->removeFromParent();
    }
}

void Node::enter() {
    if (running_) return;
    // Set before the hook, so children added in onEnter enter at once through adopt, and the loop
    // below then passes over them. If the hook removes this node, the flag is false again and the
    // loop enters nobody.
    running_ = true;
    onEnter();
    for (Node* child : children()) {
        if (running_ && child->parent_ == this) child->enter();
    }
}

void Node::exit() {
    if (!running_) return;
    running_ = false;
    for (Node* child : children()) {
        if (child->parent_ == this) child->exit();
    }
    // Children exit before their parent's hook runs, the reverse of entering.
    onExit();
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> result(children_.size());
    std::ranges::transform(children_, result.begin(), &std::shared_ptr<Node>::get);
    return result;
}

std::vector<Node*> Node::childrenNamed(std::string_view name) const {
    std::vector<Node*> result = children();
    std::erase_if(result, [name](const Node* child) { return child->name() != name; });
    return result;
}

const std::vector<Node*>& Node::drawOrder() {
    // Differing sizes mean that the cache was cleared. The stable sort keeps equal z in the order
    // of adding: children A, B and C with z 0, -1 and 0 come out as B, A, C.
    if (drawOrder_.size() != children_.size()) {
        drawOrder_ = children();
        std::ranges::stable_sort(drawOrder_, {}, &Node::z);
    }
    return drawOrder_;
}

Node* Node::follow(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        // Only the first child with a matching name is searched: for "a/b", a second "a" that does
        // hold "b" is not tried.
        return slash == std::string_view::npos ? child.get() : child->follow(path.substr(slash + 1));
    }
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag);
    return found == children_.end() ? nullptr : found->get();
}

std::string Node::standInName(std::string_view path) {
    std::string name = "missing:" + std::string(path);
    // follow splits paths at slashes, so a name that contained one could never be found:
    // "hud/score" becomes "missing:hud:score".
    std::ranges::replace(name, '/', ':');
    return name;
}

// Needs a parent already, as the report reads its name.
void Node::reportStandingIn(std::string_view path) {
    name_ = standInName(path);
    Engine::current().resources().reportFault(path,
                                              "a scene has no such node under \"" + parent_->name_ + '"');
}

void Node::setZ(int z) {
    z_ = z;
    if (parent_) parent_->drawOrder_.clear();
}

bool Node::hasVisibleAncestors() const { return !parent_ || parent_->isShown(); }

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, kOpaque); }

Transform Node::toParent() const {
    Transform result{{scale_.x, 0}, {0, scale_.y}, {}};
    if (rotation_ != 0) {
        const float cosine = std::cos(radians(rotation_));
        const float sine = std::sin(radians(rotation_));
        // Positive angles turn clockwise: at 90 degrees the x axis becomes (0, -1), which is down.
        result.xAxis = Vec2{cosine, -sine} * scale_.x;
        result.yAxis = Vec2{sine, cosine} * scale_.y;
    }
    // Puts the anchor point exactly on position_: a 100 by 50 node, scaled by 2 and anchored at
    // its centre at (200, 100), has its origin at (100, 50).
    result.origin = position_ - result.applyToDistance(size().at(anchor_));
    return result;
}

Transform Node::toWorld() const { return parent_ ? parent_->toWorld() * toParent() : toParent(); }

void Node::run(Action action, int tag) {
    // stopActions only marks its entries, so the stopped ones are swept out here.
    std::erase_if(actions_, [](const auto& running) { return running->stopped; });
    actions_.push_back(Engine::current().scheduler().start(*this, action, tag));
}

void Node::after(float seconds, std::function<void()> step) {
    run(sequence(delay(seconds), call(std::move(step))));
}

void Node::stopAllActions() {
    for (const auto& running : actions_) running->stopped = true;
    actions_.clear();
}

void Node::stopActions(int tag) {
    for (const auto& running : actions_) {
        if (running->tag == tag) running->stopped = true;
    }
}

bool Node::hasActions() const {
    return std::ranges::any_of(actions_, [](const auto& running) { return !running->stopped; });
}

void Node::stopActionsOfTree() {
    stopAllActions();
    for (const auto& child : children_) child->stopActionsOfTree();
}

void Node::setUpdating(bool updating) {
    updating_ = updating;
    if (updating) Engine::current().scheduler().addUpdate(*this);
}

void Node::listenToTouches(std::optional<int> priority, bool swallows) {
    touchListening_ = {.priority = priority, .swallows = swallows};
}

void Node::setTouchEnabled(bool enabled) {
    // Does nothing before listenToTouches, and a later call to that replaces this setting.
    if (touchListening_) touchListening_->enabled = enabled;
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld, const Tint& parentTint) {
    if (!visible_ || opacity_ == 0 || scale_.x == 0 || scale_.y == 0) return;
    drawTree(renderer, parentToWorld * toParent(),
             parentTint * Tint::of(color_, static_cast<float>(opacity_) / kOpaque));
}

void Node::gatherPictures(std::vector<Texture*>& pictures) const {
    // The same test as in visit, so pictures in hidden subtrees are not gathered.
    if (!visible_ || opacity_ == 0 || scale_.x == 0 || scale_.y == 0) return;
    if (Texture* picture = shownPicture()) pictures.push_back(picture);
    for (const auto& child : children_) child->gatherPictures(pictures);
}

void Node::drawTree(Renderer& renderer, const Transform& toWorld, const Tint& tint) {
    // A reference to the cache itself, so no child may be added, removed or given another z until
    // the loops are done. Children with negative z are drawn behind this node, the rest in front:
    // z -1, then the node, then 0 and 2.
    const auto& order = drawOrder();
    auto next = order.begin();
    for (; next != order.end() && (*next)->z_ < 0; ++next) (*next)->visit(renderer, toWorld, tint);
    draw(renderer, toWorld, tint);
    for (; next != order.end(); ++next) (*next)->visit(renderer, toWorld, tint);
}

}  // namespace engine
