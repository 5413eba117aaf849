#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/ease.h"
#include "engine/scene/geometry.h"

/// The actions. Times are in seconds; each action reads the node's state when its turn comes.
namespace engine {

// ---- One after another, at once, again

Action sequence(std::vector<Action> steps);
/// All at once; over when the longest is.
Action together(std::vector<Action> parts);
Action repeat(int times, Action action);
Action forever(Action action);

template <class... Actions>
Action sequence(Action first, Actions... rest) {
    return sequence(std::vector<Action>{std::move(first), std::move(rest)...});
}
template <class... Actions>
Action together(Action first, Actions... rest) {
    return together(std::vector<Action>{std::move(first), std::move(rest)...});
}
template <class... Actions>
Action forever(Action first, Action second, Actions... rest) {
    return forever(sequence(std::move(first), std::move(second), std::move(rest)...));
}

// ---- Steps that take no time

Action call(std::function<void()> step);
/// Calls `step` with the node that the action runs on.
Action withNode(std::function<void(Node&)> step);
Action show();
Action hide();
Action removeSelf();

// ---- Steps that take time. Moves and jumps on one node add up.

Action delay(float seconds);
Action moveTo(float seconds, Vec2 place, Ease ease = {});
Action moveBy(float seconds, Vec2 distance, Ease ease = {});
Action jumpTo(float seconds, Vec2 place, float height, int jumps = 1);
Action jumpBy(float seconds, Vec2 distance, float height, int jumps = 1);
/// A smooth curve from where the node is through every point: a cardinal spline of tension 0.
Action moveThrough(float seconds, std::vector<Vec2> points);
Action scaleTo(float seconds, Vec2 scale, Ease ease = {});
Action scaleTo(float seconds, float scale, Ease ease = {});
Action scaleBy(float seconds, float factor, Ease ease = {});
/// Goes straight to the number: from 180 to 360 is half a turn onwards.
Action rotateTo(float seconds, float degrees, Ease ease = {});
Action rotateBy(float seconds, float degrees, Ease ease = {});
Action fadeTo(float seconds, int opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
/// Shows each picture in turn on a sprite.
Action animate(const std::vector<std::string>& pictures, float secondsEach);

/// Sets a node's state for a progress from 0 to 1.
using Tweener = std::function<void(float progress)>;
/// The general timed action: `begin` looks at the node and answers what to do at each progress.
Action tween(float seconds, Ease ease, std::function<Tweener(Node&)> begin);

}  // namespace engine
