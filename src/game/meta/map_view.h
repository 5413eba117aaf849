#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The map of the town: six places, one for each level and one for the stage. A tap zooms in and goes there.
class MapView : public BaseView {
public:
    static constexpr int kPlaces = 6;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override {}
    /// Lets the clouds drift.
    void update(float seconds) override;

    /// Zooms in on a place's tap target, and opens its level.
    void onSeleteScene(Node& target);

    // A figure that walks from place to place. The map itself leaves it hidden.

    /// Hides the name signs and the place markers.
    void InitMap();
    /// Stands the figure on the place that was entered last.
    void enterMap();
    void setDestination(int place) { destination_ = place; }
    /// Walks the figure, place by place, from `place` to the destination; 0 is the place entered last.
    void moveNode(int place);
    static void node_jumpForever(Node& node);
    /// The markers have only one look.
    void changeFlag() {}

private:
    void onRun() override;
    void showBubble();
    void animatePlaces();
    /// The tap target of a place.
    Node& stepOf(int place) const;
    Node& walker() const { return ui().part("shu/ren"); }
    void standOn(int place);
    /// The top of a place's marker, if it has one.
    std::optional<Vec2> topOfMarker(int place) const;

    int destination_ = 0;
    bool canChoose_ = true;
};

}  // namespace game
