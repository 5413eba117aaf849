#pragma once

#include "game/levels/gk5/hua_zhuang_list_view.h"
#include "game/levels/gk5/hua_zhuang_tool_view.h"

namespace game {

/// Level 5, the make-up: the heroine in close-up, the make-up case below her and the item band beside her.
class KELUGK5HuaZhuangView : public SaveFaceView {
public:
    /// Either OK button ends the level.
    void callback(const std::string& event) override;
    /// Records her face for the stage.
    void onLeaving() override { onSaveFaceKELUGAME(SAVEFACE_TYPE::Face); }
    /// A touch that neither the case nor the band takes sends the band away.
    bool onTouchBegan(const Touch& touch) override;

    void addList(KELUGK5HuaZhuang_LIST kind) { list_->addList(kind); }
    void showDialog(int box);
    /// The close-up has only one size.
    void scaleBig(bool /*big*/) {}

    KELUGK5HuaZhuangToolView& toolView() const { return *toolView_; }
    KELUGK5HuaZhuangListView& listView() const { return *list_; }
    /// Null when the scene file lacks the layer.
    Sprite* spriteOf(const FaceLayer& layer) const { return ui().child<Sprite>(layer.path); }

protected:
    void onRun() override;

private:
    void showHeroine(int heroine);

    Ref<KELUGK5HuaZhuangToolView> toolView_;
    Ref<KELUGK5HuaZhuangListView> list_;
};

}  // namespace game
