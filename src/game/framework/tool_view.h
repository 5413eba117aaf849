#pragma once

#include "game/framework/drop_view.h"

namespace game {

/// Where a tool starts.
struct TOOLPOSITION {
    /// The group's name, then the tool's.
    std::string name;
    int tag;
    Vec2 position;
    float rotation;
    Vec2 scale;
};

/// When a touch on a tool becomes a drag.
enum class TOOL_DROP_TYPE { Never = 0, AtOnce = 1, TowardsPlayArea = 2 };

enum class TOOL_COME_ROTAION { FromRight = 1, ToRight = 2, Down = 3, FromBelow = 4 };

/// A panel of tools that are tapped or dragged. Its scene file has the groups of tools under "tool", and may
/// have a confirm button "btn_ok" and an eraser "qingchu". Within a group, "yingzi" is the shadow of the tool
/// with the same tag, "noclick" and "gai" take no touch, and NAME_kai and NAME_guan are a box open and shut.
class ToolView : public DropView {
public:
    /// Puts every tool back as it started, and shuts the boxes.
    void initTool();
    /// Opens a shut box and shuts all others; an open box, or null, shuts them all.
    void onDecodeHeZiState(const Node* box);
    void addComeAction(TOOL_COME_ROTAION from);
    void addExitAction(TOOL_COME_ROTAION to);
    /// Slides a node's children in one after another.
    void addTanChuBtn(Node& buttons);
    /// Points a tool out by making it hop, after putting all back if `reset`.
    void onForeverJumpTool(std::string_view name, bool reset);
    void onJumpOnceTool(std::string_view name, bool reset);

    TOOL_DROP_TYPE getDropType() const { return dropType_; }
    void setDropType(TOOL_DROP_TYPE type) { dropType_ = type; }
    bool getIsVertical() const { return isVertical_; }
    void setIsVertical(bool vertical) { isVertical_ = vertical; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onEnter() override;

    /// The click node may be dragged now; true when the subclass has started that.
    virtual bool onToolDropBegan(const Touch&) { return false; }
    virtual void onToolDropMoved(const Touch&) {}
    virtual void onToolDropEnded(const Touch&) {}
    /// The click node was tapped.
    virtual void onToolClick(const Touch&) {}
    virtual void onCloseHeZi(const std::string& /*box*/) {}

    // Ways for the click node to answer a tap: a hop, a lift, greying out, swinging.
    void onToolClickJump();
    void onToolClickMove();
    void onToolClickGray();
    void onToolClickShake();
    // The drop node is lifted and swings, and is put back.
    void onToolClickDropMove();
    void onToolClickDropMoveEnd();

private:
    /// The children of all groups, in order.
    std::vector<Node*> tools() const;
    Node* toolAt(Vec2 location) const;
    bool confirmAt(Vec2 location);
    void tryToDrag(const Touch& touch);
    void restore(Node& tool) const;
    void pointOut(std::string_view name, bool reset, const Action& action);

    std::vector<TOOLPOSITION> toolPositions_;
    TOOL_DROP_TYPE dropType_ = TOOL_DROP_TYPE::AtOnce;
    bool isVertical_ = false;
};

}  // namespace game
