#pragma once

#include "game/app/button_layer.h"
#include "game/app/layers.h"
#include "support/engine_test.h"
#include "support/player.h"

/// A running game whose screen is empty and notes the events it hears: a place to try a widget on.
class BlankScreenTest : public testing::Test, public Player {
protected:
    struct Screen : BaseView {
        void callback(const std::string& event) override { events.push_back(event); }
        std::vector<std::string> events;
    };

    explicit BlankScreenTest(PlayerOptions options = {}) : Player(std::move(options)) {
        ScreenManager::getInstance().changeScene(CURRENTSCENE::None, false);
        const auto made = make<Screen>();
        screen = made.get();
        MainLayer::getInstance().addUINode(made);
    }

    /// A named box of 100 x 100 around a point.
    static Node& addBox(Node& parent, std::string_view name, Vec2 centre = {}, int tag = Node::kNoTag) {
        Node& box = parent.add();
        box.setName(name);
        box.setTag(tag);
        box.setSize({100, 100});
        box.setAnchor(kCentre);
        box.setPosition(centre);
        return box;
    }

    Screen* screen;
};
