/*
 * Queues finger and key events as they arrive and replays them against a scene in `dispatch`. A
 * press walks the listening nodes and records those that accept it under the finger, with the
 * touch itself. Moves, releases and cancels then go to those recorded nodes alone, without another
 * search of the scene.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Children below zero come before their parent, the rest after it: z of -1, 0 and 2 gives -1, the
// node, 0, 2. The first loop stops at the first child not below zero, so `drawOrder` must put
// negative ones first.
void collectInDrawOrder(Node& node, std::vector<Node*>& nodes) {
    const auto& children = node.drawOrder();
    auto next = children.begin();
    for (; next != children.end() && (*next)->z() < 0; ++next) collectInDrawOrder(**next, nodes);
    nodes.push_back(&node);
    for (; next != children.end(); ++next) collectInDrawOrder(**next, nodes);
}

std::vector<Node*> topMostFirst(Node& scene) {
    std::vector<Node*> nodes;
    collectInDrawOrder(scene, nodes);
    std::ranges::reverse(nodes);
    return nodes;
}

std::vector<Node*> touchListeners(Node& scene) {
    auto nodes = topMostFirst(scene);
    std::erase_if(nodes, [](const Node* node) { return !node->touchListening(); });
    // A node without a priority sorts as the largest int, behind the lower fixed ones. The sort
    // must be stable, or equal nodes would lose their top-most-first order.
    std::ranges::stable_sort(nodes, {}, [](const Node* node) {
        return node->touchListening()->priority.value_or(std::numeric_limits<int>::max());
    });
    return nodes;
}

}  // namespace

void Input::press(Finger finger, Vec2 location) { events_.push_back({Kind::Press, finger, location}); }

void Input::move(Finger finger, Vec2 location) {
    const auto last = std::find_if(events_.rbegin(), events_.rend(),
                                   [&](const Event& event) { return event.finger == finger; });
    // Only the finger's newest event may be overwritten. A move after a press or release gets an
    // entry of its own, so the order of events is kept.
    if (last != events_.rend() && last->kind == Kind::Move) {
        last->location = location;
    } else {
        events_.push_back({Kind::Move, finger, location});
    }
}

void Input::release(Finger finger) { events_.push_back({Kind::Release, finger}); }

void Input::cancelTouches() { events_.push_back({Kind::Cancel}); }

void Input::releaseKey(Key key) { events_.push_back({.kind = Kind::Key, .key = key}); }

void Input::dispatch(Node& scene) {
    // The queue is emptied first, so an event that a handler adds waits for the next dispatch and
    // cannot disturb this loop.
    for (const Event& event : std::exchange(events_, {})) {
        switch (event.kind) {
            case Kind::Press: begin(scene, event.finger, event.location); break;
            case Kind::Move: follow(event.finger, event.location); break;
            case Kind::Release: finish(event.finger, &Node::onTouchEnded); break;
            case Kind::Cancel:
                while (!held_.empty()) finish(held_.begin()->first, &Node::onTouchCancelled);
                break;
            case Kind::Key:
                for (Node* node : topMostFirst(scene)) {
                    if (node->isRunning()) node->onKeyReleased(event.key);
                }
                break;
        }
    }
}

void Input::begin(Node& scene, Finger finger, Vec2 location) {
    // A press of a finger that is down already: its release was lost.
    finish(finger, &Node::onTouchCancelled);
    // All three positions start out equal, so `travel()` is 0 until the finger moves.
    Held held{{location, location, location}, {}};
    for (Node* node : touchListeners(scene)) {
        if (!node->isRunning() || !node->touchListening()->enabled) continue;
        // A node that already follows another finger is not asked, but can still swallow the
        // touch. One that refuses is passed over, even if it swallows.
        if (!isBusy(*node)) {
            if (!node->onTouchBegan(held.touch)) continue;
            held.claimants.emplace_back(node);
        }
        if (node->touchListening()->swallows) break;
    }
    held_[finger] = std::move(held);
}

void Input::follow(Finger finger, Vec2 location) {
    const auto found = held_.find(finger);
    if (found == held_.end() || found->second.touch.location == location) return;
    Touch& touch = found->second.touch;
    // After a press at x = 10 and moves to 14 and 20, `previous` is 14 and `start` still 10.
    touch.previous = std::exchange(touch.location, location);
    tell(found->second, &Node::onTouchMoved);
}

void Input::finish(Finger finger, Handler handler) {
    // The entry leaves the map before the handlers run, so a node is no longer busy with this
    // finger when told. An unknown finger does nothing.
    if (const auto entry = held_.extract(finger)) tell(entry.mapped(), handler);
}

bool Input::isBusy(const Node& node) const {
    return std::ranges::any_of(held_, [&](const auto& entry) {
        return std::ranges::count(entry.second.claimants, &node, &Ref<>::get) > 0;
    });
}

void Input::tell(const Held& held, Handler handler) {
    for (Node* node : held.claimants) {
        // A node that is not running misses this event but remains a claimant.
        if (node && node->isRunning()) (node->*handler)(held.touch);
    }
}

}  // namespace engine
