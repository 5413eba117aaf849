#pragma once

#include "game/framework/base_view.h"

// The scene holds, from back to front: MainLayer, ButtonLayer (the HUD), EffectLayer and UiLayer.
namespace game {

/// Holds the current screen, and answers the back key.
class MainLayer : public Node, public Singleton<MainLayer> {
public:
    /// Adds a view and makes it the current screen. Null changes nothing.
    void addUINode(std::shared_ptr<BaseView> screen);
    /// The current screen; null from the moment the layer is emptied.
    BaseView* getUINode() const { return screen_ && screen_->parent() == this ? screen_.get() : nullptr; }
    void setUINode(BaseView* screen) { screen_ = screen; }

    void onKeyReleased(Key key) override;

private:
    Ref<BaseView> screen_;
};

/// Holds what passes: particles, hint hands, the dragged copy of an item, the curtain.
class EffectLayer : public Node, public Singleton<EffectLayer> {
public:
    static constexpr int kDragZ = 100;
    static constexpr int kHandZ = 101;
    static constexpr int kCurtainZ = 200;
    /// The name of the dragged copy.
    static constexpr const char* kDragCopy = "drop_view";

    void init() override { listenToTouches(TouchPriority::kDragGuard); }
    /// While something is dragged, no other touch gets through.
    bool onTouchBegan(const Touch&) override { return child(kDragCopy) != nullptr; }
};

/// Holds the pop-ups.
class UiLayer : public BaseView, public Singleton<UiLayer> {
public:
    /// For a pop-up that needs the whole window.
    void addHideBannerUI(std::shared_ptr<Node> popup);
    void removeHideBannerUI(Node& popup);
};

}  // namespace game
