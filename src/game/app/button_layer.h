#pragma once

#include "engine/widgets/menu.h"
#include "game/core/singleton.h"

namespace game {

/// The HUD: the gear with its folding panel at the top left, the next arrow at the top right.
/// Its buttons are named "hud_" and what they do, such as "hud_next".
class ButtonLayer : public Node, public Singleton<ButtonLayer> {
public:
    void init() override;

    /// Sets the HUD for the current screen.
    void changeScene();
    void setNextVisible(bool visible, bool particle);
    /// Slides both corners out of the way of a drag, and back.
    void onDropStartAction();
    void onDropEndAction();
    /// True at most once in 40 seconds.
    bool canBeShowInterstatial();
    /// The unseen spot that won cards fly to.
    Node& cardTarget() const { return *cardTarget_; }

    // The buttons. `sender` is what was tapped, or null when the game itself calls.
    void onSetOn(Node* sender);
    void onSetOff(Node* sender);
    void onHome(Node* sender);
    void onMap(Node* sender);
    void onMusicOff(Node* sender);
    void onMusicOn(Node* sender);
    void onNext(Node* sender);
    void onLast(Node* sender);
    void onSave(Node* sender);
    void onCommon(Node* sender);
    void onAchievement(Node* sender);

    /// A touch anywhere else folds the open panel.
    bool onTouchBegan(const Touch&) override { return isVisible() && gearOpen_->isVisible(); }
    void onTouchEnded(const Touch&) override { onSetOff(nullptr); }

private:
    /// A thing that moves with the panel. Its places are in steps from the gear.
    struct Slot {
        Ref<> node;
        Vec2 unfolded;
        Vec2 folded;
    };

    void onRun();
    void buildPanel();
    void buildArrows();
    MenuItem& addItem(Node& menu, std::string_view name, void (ButtonLayer::*handler)(Node*));
    std::vector<Slot> slots() const;
    void setUnfolded(bool unfolded);
    void slide(const Slot& slot);
    void slideCorners(float distance);
    void showMusicItem();
    void squash(Node& item);

    Ref<> gearMenu_;
    Ref<> gearClosed_;
    Ref<> gearOpen_;
    Ref<> home_;
    Ref<> musicOn_;
    Ref<> musicOff_;
    Ref<> save_;
    Ref<> common_;
    Ref<> map_;
    Ref<> cardTarget_;
    Ref<> moreGames_;
    Ref<> nextMenu_;
    Ref<> next_;
    Ref<> last_;
    float itemScale_ = 1;
    Vec2 gearRest_;
    /// From one slot of the panel to the next: to the right, and down.
    Vec2 step_;
    bool unfolded_ = false;
    bool interstitialAllowed_ = true;
};

}  // namespace game
