#pragma once

#include "engine/scene/node.h"
#include "game/core/design.h"

namespace game {

/// The screens, by number.
enum class CURRENTSCENE {
    None = 0,
    Logo = 1,
    Home = 2,
    Map = 3,
    Trophies = 4,
    Heroine = 6,
    Gown = 7,
    Tailoring = 8,
    Hair = 9,
    MakeUp = 10,
    Show = 11,
};

/// Swaps the screen, and fits layouts to the window.
class ScreenManager : public Singleton<ScreenManager> {
public:
    /// The scale at which a design covers the window.
    static float getScreenBigScale(Size design = kScreenDesign);
    /// The scale at which all of a design is in the window.
    static float getScreenSmallScale(Size design = kScreenDesign);
    /// The window in the units of a fitted design: how far a thing slides to be out of sight.
    static Size getScreenDesignSize() { return windowSize() / getScreenSmallScale(); }
    static float getScreenDesignWidth() { return getScreenDesignSize().width; }
    static float getScreenFullScaleX(float designWidth = kScreenDesign.width) {
        return windowSize().width / designWidth;
    }
    static float getScreenFullScaleY(float designHeight = kScreenDesign.height) {
        return windowSize().height / designHeight;
    }
    /// The node's scale times that of all its ancestors.
    static float getScreenNodeScaleX(const Node& node);
    static float getScreenNodeScaleY(const Node& node);
    /// Whether all ancestors are visible; the node itself does not count.
    static bool getScreenNodeVisible(const Node& node) { return node.hasVisibleAncestors(); }

    /// While the curtain is down this is already the screen to come.
    CURRENTSCENE currentScene() const { return currentScene_; }
    /// Switches at once, or behind the curtain: then the new screen is built after 1.3 s and free after 3 s.
    void changeScene(CURRENTSCENE next, bool loading);
    /// Builds the screen of the current number, with its music, HUD and ads.
    void loadingCallBack();

private:
    void dropCurtain();
    void startMusic() const;
    void callServices() const;

    CURRENTSCENE currentScene_ = CURRENTSCENE::None;
};

}  // namespace game
