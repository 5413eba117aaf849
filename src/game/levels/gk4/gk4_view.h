#pragma once

#include "game/levels/common/save_face_view.h"

namespace game {

class KELUGK4ListView;
class KELUGK4UIView;

/// Level 4, the salon: the player chooses a hairstyle, builds it, sets it with gel, dyes it and adds a clip.
/// This screen holds the heroine and her hair; the tool bar leads through the steps.
class KELUGK4View : public SaveFaceView {
public:
    void callback(const std::string& event) override;
    void onLeaving() override;

    /// The chosen `Hairstyle`, or 0 before the choice.
    int hairType() const { return hairType_; }
    void setHairType(int style) { hairType_ = style; }
    KELUGK4ListView& itemList() const { return *itemList_; }

    /// A node anywhere in the hairstyle's scene file, or null.
    Node* piece(std::string_view name) const;
    /// The finished hair, which is gelled, dyed and recorded.
    Sprite& finishedHair() const { return ui().part<Sprite>("wancheng"); }
    /// The clip in her hair.
    Sprite& accessory() const { return ui().part<Sprite>("toushi"); }

    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override { onDropEnd(touch); }

protected:
    void onRun() override;
    void onExit() override;

private:
    void loadChair(std::string_view file);
    void openDialogue();
    void closeDialogue();
    void loadHairstyle();
    void changePieces(int swipe);
    void onListConfirmed();
    void wearAccessory();

    int okCount_ = 0;
    int hairType_ = 0;
    Ref<KELUGK4UIView> toolBar_;
    Ref<KELUGK4ListView> itemList_;
};

}  // namespace game
