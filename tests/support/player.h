#pragma once

#include <stdexcept>

#include "game/app/screen_manager.h"
#include "game/core/language_manager.h"
#include "game/framework/auto_move_list_view.h"
#include "support/test_engine.h"

// Tests are written in the game's words.
using namespace game;  // NOLINT(google-global-names-in-headers)

struct PlayerOptions {
    Device device = kPhone;
    /// False is a first start.
    bool consented = true;
    /// What the device says its language is.
    LANGUAGE_TYPE language = LANGUAGE_TYPE::English;
    /// With none, every request fails.
    std::string server;
    std::filesystem::path resources = RESOURCE_FOLDER;
    /// For tests that damage the resources on purpose.
    bool allowResourceFaults = false;
    /// Another copy's data folder, to play beside it; by default the player has one of its own.
    std::filesystem::path dataFolder;
};

/// Something to wait for.
struct Condition {
    std::string description;
    std::function<bool()> isMet;
};

/// The node at a path, which may start anywhere in the scene: "btn_ok", "mote/shangyi". Of several, one that
/// can be seen in the window is preferred, and of those the top-most. Null when there is none.
Node* findNode(std::string_view path);
/// Visible, not transparent and not shrunk to nothing, and the same for all its ancestors.
bool canBeSeen(const Node* node);
/// The middle of a node in the window.
Vec2 centreOf(const Node& node);
/// The band of items that has slid all the way in, or null.
AutoMoveListView* bandOnScreen();
/// An item that is not about to scroll out of its band.
bool isWellInBand(const Node& item);

Condition isShown(std::string path);
Condition isGone(std::string path);
/// The screen is there and the curtain has gone.
Condition isOnScreen(CURRENTSCENE scene);
Condition isConfettiFalling();

/// Plays the whole game as a person does, by touches on what is on screen. What cannot be done throws.
/// A resource that the game asks for and does not get fails the test.
class Player : public TestEngine {
public:
    /// A finger that is down. It stays down until `release`.
    class Drag {
    public:
        Drag(Player& player, Vec2 finger) : player_(player), finger_(finger) {}
        /// Moves the finger in a straight line.
        Drag& to(Vec2 point);
        Drag& by(Vec2 distance) { return to(finger_ + distance); }
        /// Moves until the tip of the carried copy, as in `DropView::tipPoint`, is on a point or a node.
        Drag& tipTo(Vec2 point, Vec2 tip = DropView::kItemTip);
        Drag& until(std::string_view path, Vec2 tip = DropView::kItemTip);
        /// Lifts the finger and waits for a carried copy to fly back.
        void release();
        Vec2 finger() const { return finger_; }

    private:
        void moveTowards(Vec2 point);

        Player& player_;
        Vec2 finger_;
    };

    explicit Player(PlayerOptions options = {});
    ~Player();

    /// Quits and starts again with the same stored settings.
    void restart();
    /// A short cut to where a test begins: switches to a screen and waits for the curtain to go.
    void startAt(CURRENTSCENE scene);

    template <class T = Node>
    T& node(std::string_view path) {
        T* found = dynamic_cast<T*>(findNode(path));
        if (!found) throw std::runtime_error("there is no \"" + std::string(path) + "\" of that kind");
        return *found;
    }
    void waitFor(const Condition& condition, double mostSeconds = 30);
    void waitFor(std::function<bool()> isMet, double mostSeconds = 30);
    /// Waits, in real time as well, for something that depends on a server.
    void waitForNetwork(const Condition& condition);

    void tap(Vec2 point);
    void tap(const Node& node) { tap(centreOf(node)); }
    /// Waits until the node is shown, and taps its middle.
    void tap(std::string_view path);
    Drag drag(Vec2 point);
    Drag drag(const Node& node) { return drag(centreOf(node)); }
    Drag drag(std::string_view path);
    void swipe(Vec2 from, Vec2 to) { drag(from).to(to).release(); }
    void pressBack();

    /// Taps the HUD's arrow and waits for the next screen.
    void next();
    /// Waits for the swipe guide and traces it.
    void traceGuide();
    /// Waits for a story line to be typed out, and closes it. Answers its text.
    std::string readLine(std::string_view shotName = {});
    /// Waits until the band on screen has brought an item well into view.
    ListIconView& listItem(int number);
    /// Taps the OK button of the band on screen.
    void confirmList();
    /// Waits for the confetti of a finished level.
    void waitForConfetti();
    /// Has the Java layer report a video and an interstitial loaded, which puts the locks on.
    void loadAds();

    /// With THIMBLE_SHOTS set, saves what is on screen as build/shots/TEST/NUMBER-NAME.png.
    void shot(std::string_view name);

private:
    void launch();
    void expectNoResourceFaults();

    PlayerOptions options_;
};
