#pragma once

#include "game/framework/tool_view.h"

namespace game {

/// A tool panel with pages "tool1", "tool2", ... side by side, turned by a swipe or by the arrows "left" and
/// "right". A swipe may also start on "bg", and "up" folds the tools away.
class MoveToolView : public ToolView {
public:
    MoveToolView() { setDropType(TOOL_DROP_TYPE::TowardsPlayArea); }

    /// Brings the current page into view and redraws the dots: at once, or animated, and then either quickly
    /// or in a slow sweep from the last page.
    virtual void initPage(bool quick, bool animated);
    /// Unfolds or folds the tools.
    void setToolEnable(bool enable, bool force);

    int getMaxPage() const { return maxPage_; }
    void setMaxPage(int pages) { maxPage_ = pages; }
    /// From 1.
    int getCurrentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }
    /// The page that `decodePage` last heard of.
    int getLastPage() const { return lastPage_; }
    void setLastPage(int page) { lastPage_ = page; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    /// The page has changed.
    virtual void decodePage() {}
    /// Where the row of pages stands when it shows a page.
    static float rowX(int page) { return static_cast<float>(1 - page) * kScreenDesign.width; }

private:
    void turnPage(int by);
    void drawPageDots();

    Ref<> pageDotNode_;
    bool toolEnabled_ = true;
    bool foldTouched_ = false;
    int maxPage_ = 0;
    int currentPage_ = 1;
    int lastPage_ = 1;
};

}  // namespace game
