/*
 * Advances actions and updating nodes by one time step, actions first. Both lists hold weak
 * pointers, so neither keeps a node or an action alive. Each pass walks by index up to the count
 * it found at its start, since a callback may append and move the list, and erases dead or
 * finished entries only afterwards.
 */
#include "engine/actions/scheduler.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {
namespace {

bool isLive(const std::shared_ptr<Node>& node) { return node && node->isRunning() && !node->isPaused(); }

}  // namespace

std::shared_ptr<RunningAction> Scheduler::start(Node& node, const Action& action, int tag) {
    auto running =
        std::make_shared<RunningAction>(RunningAction{node.shared_from_this(), action.begin(), tag});
    // The caller must store the returned pointer: with no other owner the action expires, and the
    // next step drops it.
    actions_.push_back(running);
    return running;
}

void Scheduler::addUpdate(Node& node) {
    const bool known =
        std::ranges::any_of(updates_, [&](const auto& other) { return other.lock().get() == &node; });
    if (!known) updates_.push_back(node.shared_from_this());
}

void Scheduler::step(double seconds) {
    stepActions(seconds);
    stepUpdates(seconds);
}

void Scheduler::stepActions(double seconds) {
    // NOLINTNEXTLINE(modernize-loop-convert): a step may start more actions.
    for (size_t index = 0, count = actions_.size(); index < count; ++index) {
        const auto action = actions_[index].lock();
        if (!action || action->stopped) continue;
        const auto node = action->node.lock();
        // An action whose node is paused or not running gets no time but stays listed.
        if (isLive(node) && action->motion->advance(*node, seconds, action->stopped)) action->stopped = true;
    }
    std::erase_if(actions_, [](const auto& weak) {
        const auto action = weak.lock();
        return !action || action->stopped;
    });
}

void Scheduler::stepUpdates(double seconds) {
    // NOLINTNEXTLINE(modernize-loop-convert): an update may ask for more updates.
    for (size_t index = 0, count = updates_.size(); index < count; ++index) {
        const auto node = updates_[index].lock();
        if (isLive(node) && node->isUpdating()) node->update(static_cast<float>(seconds));
    }
    // A node that has stopped updating needs `addUpdate` again; a paused one that is still
    // updating keeps its place.
    std::erase_if(updates_, [](const auto& weak) {
        const auto node = weak.lock();
        return !node || !node->isUpdating();
    });
}

}  // namespace engine
