#pragma once

#include "engine/scene/node.h"
#include "game/core/reader_manager.h"

namespace game {

/// How a pop-up comes and goes.
enum class ADD_UI_TYPE { Pop = 1, OneByOne = 2, Spin = 3 };

/// The fixed touch priorities; lower ones are asked first, and all before any ordinary view.
struct TouchPriority {
    static constexpr int kAppsOverDialog = -11;
    static constexpr int kExitDialog = -10;
    static constexpr int kApps = -9;
    static constexpr int kScreenshot = -5;
    static constexpr int kPopup = -4;
    static constexpr int kDragGuard = -3;
    static constexpr int kGameList = -1;
};

/// The base of every screen, panel and pop-up: a node that builds itself in `onRun`, is offered touches, and
/// reports events to its parent.
class BaseView : public Node {
public:
    /// A hair below full opacity, which marks a button or a line of text as busy.
    static constexpr int kBusyOpacity = 254;

    void init() override;

    /// An event from a child view.
    virtual void callback(const std::string& /*event*/) {}
    virtual void callback(int /*event*/) {}
    /// Called on the current screen while the curtain falls, just before it is removed.
    virtual void onLeaving() {}
    /// True makes the view deaf to new touches. A pop-up with a fixed priority always listens.
    void clearEvent(bool clear);

    /// The node that the current touch began on.
    Node* getClickNode() const { return clickNode_; }
    void setClickNode(Node* node) { clickNode_ = node; }
    /// The view's main content, as a rule the root of a scene file.
    Node* getUINode() const { return uiNode_; }
    void setUINode(Node* node) { uiNode_ = node; }
    Node* getUIBgNode() const { return uiBgNode_; }
    void setUIBgNode(Node* node) { uiBgNode_ = node; }

    /// Adds a pop-up as a child and brings its UI node in.
    void addSUINode(const std::shared_ptr<BaseView>& popup, ADD_UI_TYPE type);
    /// Takes a pop-up's UI node out, then calls `done` and removes the pop-up.
    static void removeSUINode(BaseView& popup, ADD_UI_TYPE type, std::function<void()> done = {});
    /// Dims everything behind what the view adds from now on.
    void addGrayLayer();
    void fadeGrayLayer();
    void removeGrayLayer();

    // Hit tests. Null, hidden and fully transparent nodes are never hit.
    static bool getIsClickNode(const Node* node, Vec2 worldPoint);
    /// Strictly inside a circle round the node's position, measured in its parent.
    static bool getIsClickNodeCircle(const Node* node, Vec2 worldPoint, float diameter);
    /// A square round the point touches the node's box.
    static bool getIsClickNodeRect(const Node* node, Vec2 worldPoint, float side);
    /// A button that is hit and not busy: at exactly full opacity.
    static bool getIsClickButton(const Node* button, Vec2 worldPoint);
    /// The picture is solid around the point. It decodes the file, so it is for single taps.
    static bool getIsClickColor(const Node* node, std::string_view pictureFile, Vec2 worldPoint);

    /// A node's shadow: its sibling "yingzi" with the same tag, or null.
    static Node* getYingZi(const Node& node);
    static void game_pause(Node& node);
    static void game_resume(Node& node);

protected:
    /// Builds the view's content.
    virtual void onRun() {}
    /// A fixed priority makes the view hear touches before everything that is merely drawn above it.
    virtual std::optional<int> touchPriority() const { return {}; }

    /// Loads a scene file, adds it and makes it the UI node.
    Node& loadUI(std::string_view file, ALIGNTYPE align, SCALETYPE scale, Size design = kScreenDesign);
    /// Loads a scene file that covers the window, adds it and makes it the background node.
    Node& loadBackground(std::string_view file, int z = 0, ALIGNTYPE align = ALIGNTYPE::Centre,
                         Size design = kScreenDesign);
    /// The UI node of a view that has one.
    Node& ui() const { return *uiNode_; }
    /// Sends an event to the parent, if that is a view.
    void tellParent(const std::string& event) const;
    /// Sends a last event to the parent, and removes the view.
    void reportAndLeave(const std::string& event);
    /// Makes the first of these children of the UI node that is hit the click node, or else none.
    Node* pickClickNode(const Touch& touch, std::initializer_list<std::string_view> names);

private:
    Ref<> clickNode_;
    Ref<> uiNode_;
    Ref<> uiBgNode_;
};

/// The base of modal pop-ups, which hear every touch first.
class SUIView : public BaseView {
protected:
    std::optional<int> touchPriority() const override { return TouchPriority::kPopup; }
};

}  // namespace game
