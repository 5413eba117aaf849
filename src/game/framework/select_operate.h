#pragma once

#include "game/framework/base_view.h"

namespace game {

/// A selection frame on a placed item, which is its parent. A finger anywhere turns and scales the item; a
/// tap takes the frame off.
class SelectOperateNoMoveView : public BaseView {
public:
    explicit SelectOperateNoMoveView(std::string_view picture = "selectflag_nomove.png")
        : picture_(picture) {}

    /// The clockwise angle of a point of the world round the item, from 0 to 360.
    float getRotation(Vec2 worldPoint) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;
    Node& item() const { return *parent(); }

private:
    Vec2 fromItem(Vec2 worldPoint) const { return item().worldToParent(worldPoint) - item().position(); }
    void onScale(const Touch& touch);
    void onRotation(const Touch& touch);

    std::string picture_;
    float startScale_ = 1;
    float startAngle_ = 0;
};

/// A selection frame that also lets the item be dragged; dragged out of its area, the item is deleted.
class SelectOperateView : public SelectOperateNoMoveView {
public:
    SelectOperateView() : SelectOperateNoMoveView("selectflag.png") {}

    /// The corners of the area, in the item's parent.
    Vec2 getLeftBottom() const { return leftBottom_; }
    void setLeftBottom(Vec2 corner) { leftBottom_ = corner; }
    Vec2 getRightTop() const { return rightTop_; }
    void setRightTop(Vec2 corner) { rightTop_ = corner; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onMove(const Touch& touch);

    Vec2 leftBottom_;
    Vec2 rightTop_;
};

/// Sees to it that at most one item has a selection frame.
class SelectOperateManager : public Singleton<SelectOperateManager> {
public:
    void addSelectOperate(Node& item, Vec2 leftBottom, Vec2 rightTop);
    void addSelectOperateNoMove(Node& item) { putOn(item, make<SelectOperateNoMoveView>()); }
    void removeSelectOperate();
    /// Forgets the frame without removing it.
    void clearSelectOperate() { frame_ = nullptr; }

private:
    void putOn(Node& item, const std::shared_ptr<Node>& frame);

    Ref<> frame_;
};

}  // namespace game
