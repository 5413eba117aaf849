#pragma once

#include <vector>

#include "engine/actions/action.h"

namespace engine {

/// An action under way. Its node owns it.
struct RunningAction {
    std::weak_ptr<Node> node;
    std::unique_ptr<Motion> motion;
    int tag;
    bool stopped = false;
};

/// Steps every action in the order they were started, then every node that asked for updates.
class Scheduler {
public:
    std::shared_ptr<RunningAction> start(Node& node, const Action& action, int tag);
    void addUpdate(Node& node);
    /// Whatever is started during a step takes part from the next one.
    void step(double seconds);

private:
    void stepActions(double seconds);
    void stepUpdates(double seconds);

    std::vector<std::weak_ptr<RunningAction>> actions_;
    std::vector<std::weak_ptr<Node>> updates_;
};

}  // namespace engine
