#pragma once

#include <map>

#include "game/framework/drop_view.h"

namespace game {

class KELUGK4View;

/// The salon's tool bar, which leads through the hair steps: comb strokes or a turn of the chair, the swipes,
/// then gel, dye and the clip. One tool at a time may be used. It is a child of the salon's screen.
class KELUGK4UIView : public DropView {
public:
    /// The numbers are the tags of the tools' nodes.
    enum class Tool { None = 0, Comb = 1, Gel = 2, Dye = 3, Accessory = 4 };

    /// Where a carried tool acts; see `DropView::tipPoint`.
    static Vec2 tipOf(Tool tool);

    /// "add_tool" builds the bar; "add_jiantou" puts up the next arrow, or ends the swipes.
    void callback(const std::string& event) override;
    /// Slides the bar up, and lets the active tool jump.
    void ShowUI();
    /// Slides the bar down, with every tool back in its place.
    void HideUI();

    /// The swipe that was asked for last, from 1.
    int arrowIndex() const { return arrowIndex_; }
    void setActiveTool(Tool tool) { activeTool_ = tool; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    KELUGK4View& salon() const;
    /// A node that the hairstyle's scene file must have.
    Node& piece(std::string_view name) const;
    Node& bar() const { return ui().part("bg"); }
    Node& tools() const { return ui().part("bg/tool"); }
    void loadBar();
    void restTools();

    void offerFlip();
    void flip();
    void turnAway();
    void turnBack();
    void nextArrow();
    void finishHair();

    bool touchReleased() const { return heldTool_ == Tool::None; }
    void pickUp(Node& tool, const Touch& touch);
    /// The carried tool has reached its target, and vanishes from the finger.
    void useUpDrop();
    /// Makes a tool the active one. The bar comes back now, or when the finger that is still down lifts.
    void readyTool(Tool tool);
    void comb();
    void finishCombStroke(Node& combed);
    void gel();
    void dye(Vec2 nozzle);
    void placeAccessory();

    int flipCount_ = 0;
    int combCount_ = 0;
    int arrowIndex_ = 0;
    Tool activeTool_ = Tool::None;
    /// The tool under the finger.
    Tool heldTool_ = Tool::None;
    bool dropUsed_ = false;
    /// By the tool's tag.
    std::map<int, Vec2> homePositions_;
};

}  // namespace game
