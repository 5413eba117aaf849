#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/text/outside_text.h"
#include "game/framework/base_view.h"
#include "game/services/app_manager.h"

namespace game {

/// Deals the indices of a list in random order, each once.
class RandomOrder {
public:
    explicit RandomOrder(int count = 0);
    /// The next index, or -1 when all are used.
    int getSuiJiShu();

private:
    std::vector<int> candidates_;
};

/// The base of everything that shows promoted apps: it waits for lists and icons, fills slots with apps and
/// opens their store pages. A slot is a frame; a filled one bears its app's name.
class PromotionView : public BaseView {
protected:
    static constexpr const char* kSpinner = "app_loading";
    /// More than a label has room for; typesetting a name without end would hold up the frame.
    static constexpr size_t kMostLabelBytes = 96;

    static AppManager& manager() { return AppManager::getInstance(); }

    /// Checks at once, and then ten times a second under this action tag, until the lists are there.
    void waitForLists(int actionTag);
    /// One such check: the filling starts once the lists are loaded or will not come, which fills nothing.
    virtual void getHttp();
    /// The new and the hot apps, unless the view shows others.
    virtual bool areListsSettled() const {
        return manager().xinApps().isSettled() && manager().huoBaoApps().isSettled();
    }
    virtual void startFilling() = 0;
    /// No more apps are to come into this view, so no spinner is left turning.
    void fillEnded();

    /// False when the app's icon is there, has failed or is late. Otherwise it is asked for, and `again` is
    /// called after a while.
    bool waitsForIcon(const AppList& list, int index, float seconds, std::function<void()> again);

    /// Gives the slot, and its label "name", the app's name, and makes it open that app's store page.
    void nameSlot(Node& slot, const APP_TYPE& app);
    /// A tap on the slot opens this app's store page, whichever other apps have its name.
    void remember(const Node& slot, const APP_TYPE& app) { storeLinks_[&slot] = app.app_link; }
    /// Puts the icon behind the slot's frame, stretched to it as if the picture had `margin` more pixels.
    static Sprite& addIconSprite(Node& slot, const APP_TYPE& app, float margin = 0);
    /// Opens the store page of the app that the slot shows. False when it shows none.
    bool openStorePage(const Node& slot) const;

    /// A turning spinner under `parent`, on the middle of a slot.
    Sprite& addSpinner(Node& parent, const Node& slot);
    static void moveSpinner(Node& spinner, const Node& slot);

private:
    int waitTag_ = kNoTag;
    /// By slot: a server may give several apps one name, even the name of a node of ours.
    std::map<const Node*, std::string> storeLinks_;
    std::vector<Ref<>> spinners_;
};

/// A promotion that takes the whole window. It slides in from the left, and the banner is away while any is
/// up.
class PromotionPopup : public PromotionView {
public:
    static constexpr const char* kAppView = "app_view";
    static constexpr const char* kExitDialog = "tuichu_view";
    static constexpr const char* kStagePanel = "cai_view";

    void init() override;
    /// Whether a page opened now under this parent lies over a page of apps or the exit dialog, and so must
    /// hear touches before they do.
    static bool opensOverADialog(const Node& parent);

protected:
    enum class Side { Left = -1, Right = 1 };

    /// Its name in the scene, and from the moment it leaves.
    PromotionPopup(std::string_view name, std::string_view nameAfterwards)
        : nameInScene_(name), nameAfterwards_(nameAfterwards) {}

    void onEnter() override;
    void onExit() override;
    /// Lets touches through from now on, and is removed once it is out of the window.
    void slideOut(Side side, float waitSeconds = 0);

    /// Hides the slots, and answers the one faint spinner, which stands on the first of them.
    Node& showWaiting(Node& slots);

private:
    std::string nameInScene_;
    std::string nameAfterwards_;
};

/// A dialog on a dimmed screen whose slots show apps of one list in random order.
class PromotionDialog : public PromotionPopup {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    using PromotionPopup::PromotionPopup;

    /// Dims the screen and loads the dialog. The slots and the buttons are paths in its file.
    void loadDialog(std::string_view file, std::string_view slots, std::vector<std::string_view> buttons);
    Node& slots() const { return *slots_; }

    virtual const AppList& list() const = 0;
    bool areListsSettled() const override { return list().isSettled(); }
    void startFilling() override;
    /// Goes on to the next slot, while slots and apps last; then the filling ends.
    void addIcon();
    /// Shows an app of the list in a slot.
    virtual void addIcon(Node& slot, int index) = 0;
    int filledCount() const { return filledCount_; }

    virtual bool isSlotHit(const Node& slot, Vec2 point) const { return getIsClickNode(&slot, point); }
    virtual void onButton(const std::string& name) = 0;

private:
    Ref<> slots_;
    std::vector<std::string_view> buttons_;
    RandomOrder order_;
    int filledCount_ = 0;
};

}  // namespace game
