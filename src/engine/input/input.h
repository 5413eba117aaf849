#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// Collects what fingers and keys do and hands it to the scene once a step.
///
/// A touch is offered to the nodes with a fixed priority, lowest number first, then to the others from the
/// top-most drawn down. A node follows one finger at a time: a second finger that reaches it ends there.
class Input {
public:
    using Finger = std::int64_t;

    void press(Finger finger, Vec2 location);
    /// Of several moves of a finger between two steps only the last counts.
    void move(Finger finger, Vec2 location);
    void release(Finger finger);
    void cancelTouches();
    void releaseKey(Key key);

    void dispatch(Node& scene);

private:
    enum class Kind { Press, Move, Release, Cancel, Key };
    struct Event {
        Kind kind;
        Finger finger = 0;
        Vec2 location;
        Key key{};
    };
    struct Held {
        Touch touch;
        std::vector<Ref<>> claimants;
    };
    using Handler = void (Node::*)(const Touch&);

    void begin(Node& scene, Finger finger, Vec2 location);
    void follow(Finger finger, Vec2 location);
    void finish(Finger finger, Handler handler);
    bool isBusy(const Node& node) const;
    static void tell(const Held& held, Handler handler);

    std::vector<Event> events_;
    std::map<Finger, Held> held_;
};

}  // namespace engine
