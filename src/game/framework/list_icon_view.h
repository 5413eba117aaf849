#pragma once

#include "game/framework/base_view.h"

namespace game {

/// One item of a list. The list handles the touches; a subclass says what choosing the item does.
class ListIconView : public BaseView {
public:
    /// How a chosen item is marked.
    enum class Mark { None = 0, Ring = 1, Underline = 2 };

    /// A tap calls both, in this order.
    virtual void onClick(Vec2 /*location*/) {}
    virtual void onClick() {}
    /// Puts the mark on, or takes it off.
    void onClickEffect(bool selected);

    /// Adds the picture, which sizes a bare icon, and the badge of a locked item. Name and number come first.
    virtual void addFile(const std::string& file, float scale);
    void addBgFile(std::string_view file);
    /// Lays two nodes side by side.
    void addMoreNode(std::shared_ptr<Node> first, std::shared_ptr<Node> second, Size size);

    /// The item's number in its list, from 1.
    int getIconNum() const { return iconNum_; }
    void setIconNum(int number) { iconNum_ = number; }
    /// The kind of list that it is in.
    int getIconStyle() const { return iconStyle_; }
    void setIconStyle(int style) { iconStyle_ = style; }
    Node* getListView() const { return listView_; }
    void setListView(Node* list) { listView_ = list; }
    Mark getIsClickFlag() const { return mark_; }
    void setIsClickFlag(Mark mark) { mark_ = mark; }
    const std::string& getFileName() const { return fileName_; }
    void setFileName(std::string file) { fileName_ = std::move(file); }
    /// With the number, the key of the ad locks.
    const std::string& getIconName() const { return iconName_; }
    void setIconName(std::string name) { iconName_ = std::move(name); }

private:
    void setBox(Size size);

    int iconNum_ = 0;
    int iconStyle_ = 0;
    Ref<> listView_;
    Mark mark_ = Mark::None;
    std::string fileName_;
    std::string iconName_;
};

}  // namespace game
