#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/action.h"
#include "engine/input/touch.h"
#include "engine/scene/geometry.h"

namespace engine {

class Renderer;
class Texture;
struct RunningAction;

/// Makes a node in two steps, so that its `init` may call virtual functions and hand out references to it.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    node->init();
    return node;
}

/// One element of the scene tree.
///
/// A parent owns its children. A plain pointer or reference to a node is good until the end of the frame,
/// even if the node is removed meanwhile; to remember a node for longer, hold a `Ref`.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;
    static constexpr int kOpaque = 255;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// The second step of `make`.
    virtual void init() {}

    // ---- The tree

    template <class T>
    T& addChild(std::shared_ptr<T> child, std::optional<int> z = {}) {
        T& added = *child;
        adopt(std::move(child), z);
        return added;
    }
    /// Makes a node and adds it as the last child.
    template <class T = Node, class... Args>
    T& add(Args&&... args) {
        return addChild(make<T>(std::forward<Args>(args)...));
    }
    /// Takes the node out of the tree and ends its actions and those of everything below it.
    void removeFromParent();
    /// Takes the node out of the tree; its actions go on once it is added somewhere else.
    std::shared_ptr<Node> detach();
    /// Removes the first child of this name, if there is one.
    void removeChild(std::string_view name);
    void removeAllChildren();

    Node* parent() const { return parent_; }
    /// In the order they were added. A copy, so the tree may change while it is walked.
    std::vector<Node*> children() const;
    /// Those of them that have this name.
    std::vector<Node*> childrenNamed(std::string_view name) const;
    /// In the order they are drawn; good until the children change.
    const std::vector<Node*>& drawOrder();
    /// True while the node is in the running scene.
    bool isRunning() const { return running_; }

    /// The node at a path of names such as "ren/face", or null.
    template <class T = Node>
    T* child(std::string_view path) const {
        return dynamic_cast<T*>(follow(path));
    }
    /// The first child with this tag, or null.
    Node* childByTag(int tag) const;
    /// A node that the scene file must have. If a damaged file lacks it, that is reported and an empty node
    /// stands in, so callers need no check.
    template <class T = Node>
    T& part(std::string_view path) {
        if (T* found = child<T>(path)) return *found;
        if (T* standIn = child<T>(standInName(path))) return *standIn;
        T& standIn = add<T>();
        standIn.reportStandingIn(path);
        return standIn;
    }

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int z() const { return z_; }
    void setZ(int z);

    // ---- Place and look

    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale) { scale_ = scale; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    /// The point of the content, as fractions of its size, that lies at the position.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    virtual Size size() const { return size_; }
    virtual void setSize(Size size) { size_ = size; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// True when no ancestor is hidden.
    bool hasVisibleAncestors() const;
    /// True when neither the node nor an ancestor is hidden.
    bool isShown() const { return visible_ && hasVisibleAncestors(); }
    int opacity() const { return opacity_; }
    void setOpacity(int opacity);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    // ---- Coordinates. A node's own space has its origin at the bottom left of its content.

    Transform toParent() const;
    Transform toWorld() const;
    Vec2 toWorld(Vec2 own) const { return toWorld().apply(own); }
    Vec2 fromWorld(Vec2 world) const { return toWorld().inverse().apply(world); }
    /// A world point in the space that the node's position is given in.
    Vec2 worldToParent(Vec2 world) const { return parent_ ? parent_->fromWorld(world) : world; }
    Vec2 parentToWorld(Vec2 point) const { return parent_ ? parent_->toWorld(point) : point; }
    Vec2 worldPosition() const { return parentToWorld(position_); }
    /// The upright box around the content, in the parent's space.
    Rect boundingBox() const { return toParent().apply(Rect{{}, size()}); }
    Rect worldBox() const { return toWorld().apply(Rect{{}, size()}); }

    // ---- Time

    void run(Action action, int tag = kNoTag);
    /// Calls `step` after a delay, unless the node's actions are stopped or it is removed before.
    void after(float seconds, std::function<void()> step);
    void stopAllActions();
    void stopActions(int tag);
    bool hasActions() const;
    /// A paused node's actions and updates wait.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    /// Has `update` called once a step while the node is in the running scene.
    void setUpdating(bool updating);
    bool isUpdating() const { return updating_; }
    virtual void update(float /*seconds*/) {}

    // ---- Input

    struct TouchListening {
        /// Nodes with a priority are asked before all others, lowest number first.
        std::optional<int> priority;
        /// Whether a touch that the node claims is kept from the nodes after it.
        bool swallows = true;
        /// A disabled node is offered no new touch, but follows the one it has to its end.
        bool enabled = true;
    };
    void listenToTouches(std::optional<int> priority = {}, bool swallows = true);
    void setTouchEnabled(bool enabled);
    const std::optional<TouchListening>& touchListening() const { return touchListening_; }
    /// True claims the touch: its moves and its end then come here.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }
    /// Every node of the running scene hears the keys.
    virtual void onKeyReleased(Key) {}

    // ---- Drawing

    /// Draws the node and everything below it.
    void visit(Renderer& renderer, const Transform& parentToWorld, const Tint& parentTint);
    /// Adds the pictures that a drawing of the node and what is below it would show.
    void gatherPictures(std::vector<Texture*>& pictures) const;

protected:
    /// The node has joined the running scene; its children follow.
    virtual void onEnter() {}
    /// The node leaves the running scene, after its children. It still has its parent.
    virtual void onExit() {}
    /// Draws the node's own content.
    virtual void draw(Renderer&, const Transform& /*toWorld*/, const Tint&) {}
    /// The picture resource that its own content shows, if any.
    virtual Texture* shownPicture() const { return nullptr; }
    /// Draws the children behind it, the node, and the children in front of it.
    virtual void drawTree(Renderer& renderer, const Transform& toWorld, const Tint& tint);

private:
    friend class Engine;

    void adopt(std::shared_ptr<Node> child, std::optional<int> z);
    void enter();
    void exit();
    void stopActionsOfTree();
    Node* follow(std::string_view path) const;
    static std::string standInName(std::string_view path);
    void reportStandingIn(std::string_view path);

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    /// Empty while it has to be sorted again.
    std::vector<Node*> drawOrder_;
    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::optional<TouchListening> touchListening_;
    std::string name_;
    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 anchor_;
    Size size_;
    float rotation_ = 0;
    int tag_ = kNoTag;
    int z_ = 0;
    int opacity_ = kOpaque;
    Color color_;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    bool updating_ = false;
};

/// Remembers a node without keeping it alive: reads as null once the node is gone.
template <class T = Node>
class Ref {
public:
    Ref() = default;
    // Not explicit: a Ref stands wherever a pointer does.
    Ref(T* node) {
        if (node) node_ = std::static_pointer_cast<T>(node->shared_from_this());
    }
    Ref(T& node) : Ref(&node) {}
    operator T*() const { return get(); }

    T* get() const { return node_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    std::weak_ptr<T> node_;
};

}  // namespace engine
