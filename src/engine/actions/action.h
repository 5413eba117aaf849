#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Node;

/// One run of an action on one node.
class Motion {
public:
    virtual ~Motion() = default;
    /// Goes on by `seconds`. Once it is over, answers the time that it did not need. `stopped` turns true
    /// when something that the motion itself called has stopped it.
    virtual std::optional<double> advance(Node& node, double seconds, const bool& stopped) = 0;
};

/// Timed behaviour as a plain value: it can be copied, combined and run on any number of nodes.
/// "engine/actions/actions.h" has the functions that make them.
struct Action {
    std::function<std::unique_ptr<Motion>()> begin;
};

}  // namespace engine
