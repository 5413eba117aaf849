#pragma once

#include "engine/scene/sprite.h"

namespace engine {

/// A picture in a menu that does something when it is tapped.
class MenuItem : public Sprite {
public:
    using Handler = std::function<void(MenuItem&)>;

    MenuItem(std::string_view picture, Handler handler) : Sprite(picture), handler_(std::move(handler)) {}

    void activate() { handler_(*this); }

private:
    Handler handler_;
};

/// Holds menu items as its children. An item acts when a finger comes down and lifts on it.
class Menu : public Node {
public:
    void init() override { listenToTouches(); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override {}

private:
    /// The top-most visible item at a point of the window.
    MenuItem* itemAt(Vec2 location);

    Ref<MenuItem> pressed_;
};

}  // namespace engine
