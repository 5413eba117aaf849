#pragma once

#include <bitset>

#include "game/framework/move_tool_view.h"
#include "game/levels/gk5/make_up_tools.h"

namespace game {

class KELUGK5HuaZhuangView;

/// The make-up case: six pages of tools. A tap on a tool opens its list, and a brush that is dragged over the
/// face paints the chosen item on. Its parent is the level.
class KELUGK5HuaZhuangToolView : public MoveToolView {
public:
    void setDone(KELUGK5HuaZhuang_DONE part) { done_.set(static_cast<size_t>(part)); }
    bool isDone(KELUGK5HuaZhuang_DONE part) const { return done_.test(static_cast<size_t>(part)); }
    /// Brings out the list's OK button, the first time that every part is done.
    void onDecodeEnd();
    /// Slides the row of pages alone: the arrows and the dots do not follow.
    void pageTo(int page);

    // Each gives a brush's tip the colour that is chosen for it.
    void addYanXian() { colourTip(KELUGK5HuaZhuang_LIST::Eyeliner); }
    void addYanYing() { colourTip(KELUGK5HuaZhuang_LIST::EyeShadow); }
    void addSaiHong() { colourTip(KELUGK5HuaZhuang_LIST::Blush); }
    void addKouHong() { colourTip(KELUGK5HuaZhuang_LIST::Lipstick); }
    void addMeiMao() { colourTip(KELUGK5HuaZhuang_LIST::Brows1); }
    void addMeiMao2() { colourTip(KELUGK5HuaZhuang_LIST::Brows2); }
    void addMeiMao3() { colourTip(KELUGK5HuaZhuang_LIST::Brows3); }

protected:
    void onRun() override;
    /// Wipes the canvases for the next visit.
    void onExit() override;
    void onToolClick(const Touch& touch) override;
    bool onToolDropBegan(const Touch& touch) override;
    void onToolDropMoved(const Touch& touch) override;
    void onToolDropEnded(const Touch& touch) override;

private:
    KELUGK5HuaZhuangView& level() const;
    void paint(const MakeUpTool& tool, Vec2 point);
    void colourTip(KELUGK5HuaZhuang_LIST kind);

    std::bitset<kMakeUpParts> done_;
    bool okShown_ = false;
};

}  // namespace game
