#pragma once

#include "game/framework/item_list_view.h"

namespace game {

enum class AUTOMOVELIST_DIRECTION { Vertical = 1, Horizontal = 2 };

/// The way that a band's icons have just moved.
enum class AUTOMOVETOUCH_DIRECTION { Left = 1, Right = 2, Up = 3, Down = 4 };

/// A list of items, numbered from 1.
struct ListContents {
    /// The name that the ad locks know the list by.
    std::string iconName;
    int style = 0;
    int count = 0;
    /// An item's picture, with {} for its number.
    std::string picture;
    float scale = 1;
    ListIconView::Mark mark = ListIconView::Mark::Ring;
    /// The item that is marked from the start.
    int chosen = 0;
};

/// A band of icons that scrolls by itself, round and round. The player taps an item, scrolls the band or,
/// where that is allowed, pulls an item out. Its UI node has the background "bg", the icons' area "quyu" and
/// perhaps a button "btn_ok", which sends "game_listview_btn_ok" to the parent.
class AutoMoveListView : public ItemListView {
public:
    /// Makes an `Icon` for every item, slides the band in and lets it scroll.
    template <class Icon>
    void showItems(const ListContents& contents,
                   AUTOMOVELIST_DIRECTION direction = AUTOMOVELIST_DIRECTION::Vertical) {
        Icons icons;
        for (int number = 1; number <= contents.count; ++number) icons.push_back(make<Icon>());
        showIcons(icons, contents, direction);
    }
    /// Lays the icons out in place of the old ones, and stops the scrolling.
    void addIconView(const Icons& icons, AUTOMOVELIST_DIRECTION direction);
    void setAutoEnable(bool enable);
    /// Slides the band in from its edge of the screen, or out.
    void setListVisible(bool visible);
    /// In, or on its way in.
    bool isListShown() const { return touchEnable_ && isVisible(); }
    /// Pops the OK button in if it is hidden, and answers whether it was.
    bool popInOk();

    /// The length of the ring of icons.
    float getCurrentSize() const;
    /// Takes icons that have left the band at one end round to the other.
    void sort(AUTOMOVETOUCH_DIRECTION move);

    void update(float seconds) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void showIcons(const Icons& icons, const ListContents& contents, AUTOMOVELIST_DIRECTION direction);
    bool isHorizontal() const { return direction_ == AUTOMOVELIST_DIRECTION::Horizontal; }
    float along(Vec2 v) const { return isHorizontal() ? v.x : v.y; }
    float cellOf(const Node& icon) const;
    void scrollBy(float distance);
    Vec2 hiddenPlace() const;
    void confirm(Node& button);
    void decideTouch(const Touch& touch);
    void tap(ListIconView& icon, Vec2 location);

    AUTOMOVELIST_DIRECTION direction_ = AUTOMOVELIST_DIRECTION::Vertical;
    bool autoEnable_ = true;
    bool touchEnable_ = false;
    bool firstShow_ = true;
    bool fingerScrolls_ = false;
};

/// The band at the right edge that the levels share. It shows one kind of list at a time.
class SideListView : public AutoMoveListView {
public:
    /// Fills the band, unless it holds this style of list already: then it only slides in if it is out.
    template <class Icon>
    void showList(const ListContents& contents) {
        if (switchTo(contents.style)) showItems<Icon>(contents);
    }
    /// Pins a badge under an icon's picture: a heart on the first four items, a star on the others.
    static void addSUISprite(ListIconView& icon);

protected:
    void onRun() override;

private:
    /// The style of the list that a new band does not have.
    static constexpr int kNoList = 1;

    bool switchTo(int style);

    int currentList_ = kNoList;
};

}  // namespace game
