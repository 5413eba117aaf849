/*
 * Makes timed behaviour out of three kinds of Motion: Sequence runs steps in order, Together runs
 * them side by side, and Tween does the work on the node. The public functions only pack their
 * arguments into an Action; the node is first looked at when a Tween first advances. Each advance
 * hands back the time it did not need, which a Sequence gives to its next step, so that short
 * steps do not lose time to the frame rate. Moves go through `travel` and add up, whereas scale,
 * rotation and opacity are set outright, so of two such tweens at once the later call wins.
 */
#include "engine/actions/actions.h"

#include <algorithm>
#include <limits>

#include "engine/scene/sprite.h"

namespace engine {
namespace {

/// Durations are floats and the step is a double: 0.3 s must still end with the eighteenth step.
constexpr double kSlack = 1e-5;

using Steps = std::shared_ptr<const std::vector<Action>>;

// Each `begin` builds a new motion from copies of the arguments, so one Action can run on several
// nodes without sharing progress.
template <class T, class... Args>
Action actionOf(Args... args) {
    return {[=] { return std::make_unique<T>(args...); }};
}

// The list is shared, not copied, between the runs of an action, which is why Steps points to a
// const vector.
Steps share(std::vector<Action> actions) { return std::make_shared<std::vector<Action>>(std::move(actions)); }

/// Runs its steps in order, for a number of rounds.
class Sequence : public Motion {
public:
    // `steps` has been moved from by the time `rounds_` is set, so the test reads `steps_`, which
    // has to stay declared first. Without steps there are no rounds, and `advance` does not index
    // an empty list.
    Sequence(Steps steps, long rounds) : steps_(std::move(steps)), rounds_(steps_->empty() ? 0 : rounds) {}

    std::optional<double> advance(Node& node, double seconds, const bool& stopped) override {
        // No leftover is -1, so the first round to end in this call is not taken for one that used
        // no time. A round made only of calls thus runs twice in a step: the second time the
        // leftover is unchanged.
        double atRoundStart = -1;
        while (rounds_ > 0) {
            if (!current_) current_ = (*steps_)[index_].begin();
            const auto left = current_->advance(node, seconds, stopped);
            // A step may have called something that stopped this action, and then no further step
            // may run.
            if (!left || stopped) return {};
            // With two delays of 0.3 s and a step of 0.5 s, the first leaves 0.2 s, which the
            // second uses at once.
            seconds = *left;
            current_.reset();
            if (++index_ < steps_->size()) continue;
            index_ = 0;
            --rounds_;
            // Rounds that take no time go on in the next step, or they would never let go.
            if (rounds_ > 0 && seconds == atRoundStart) return {};
            atRoundStart = seconds;
        }
        return seconds;
    }

private:
    Steps steps_;
    long rounds_;
    size_t index_ = 0;
    std::unique_ptr<Motion> current_;
};

class Together : public Motion {
public:
    explicit Together(const Steps& parts) {
        for (const Action& part : *parts) parts_.push_back(part.begin());
    }

    std::optional<double> advance(Node& node, double seconds, const bool& stopped) override {
        // The part that ends last leaves the least time: parts of 0.2 s and 0.4 s in a step of 0.5
        // s leave 0.3 and 0.1, so 0.1 is handed on. Without parts, the whole step is.
        double leastLeft = seconds;
        for (auto& part : parts_) {
            const auto left = part->advance(node, seconds, stopped);
            if (stopped) return {};
            if (!left) continue;
            leastLeft = std::min(leastLeft, *left);
            // Only emptied here and erased after the loop, as erasing now would upset the
            // iteration.
            part.reset();
        }
        std::erase(parts_, nullptr);
        return parts_.empty() ? std::optional(leastLeft) : std::nullopt;
    }

private:
    std::vector<std::unique_ptr<Motion>> parts_;
};

class Tween : public Motion {
public:
    // A length below zero, as a damaged file can give, would hand back more time than the step had, and
    // one that is not a number would never end: both take no time.
    Tween(double duration, Ease ease, std::function<Tweener(Node&)> begin)
        : duration_(duration > 0 ? duration : 0), ease_(ease), begin_(std::move(begin)) {}

    std::optional<double> advance(Node& node, double seconds, const bool& /*stopped*/) override {
        // The node's state is read now, not when the action was made. What `begin_` calls may stop
        // this motion, yet its fields are still used afterwards, so it has to live until `advance`
        // returns.
        if (!apply_) apply_ = begin_(node);
        elapsed_ += seconds;
        // The float 0.3 is about 0.300000012 as a double, slightly more than eighteen steps of
        // 1/60 s add up to; the slack covers the gap.
        const bool over = elapsed_ >= duration_ - kSlack;
        // The end is given as exactly 1, past the ease. A duration of 0 is over at once, so the
        // division is not reached.
        apply_(over ? 1 : ease_(static_cast<float>(elapsed_ / duration_)));
        // Ending within the slack can leave `elapsed_` just below the duration, and time left must
        // not be negative.
        return over ? std::optional(std::max(0.0, elapsed_ - duration_)) : std::nullopt;
    }

private:
    double duration_;
    Ease ease_;
    std::function<Tweener(Node&)> begin_;
    Tweener apply_;
    double elapsed_ = 0;
};

/// Leads a node along `path(start, progress)`, keeping whatever else moves the node meanwhile.
Action travel(float seconds, Ease ease, std::function<Vec2(Vec2, float)> path) {
    return tween(seconds, ease, [path = std::move(path)](Node& node) {
        return
            [&node, path, start = node.position(), last = node.position(), drift = Vec2{}](float t) mutable {
                // Whatever moved the node since the last call is added to the drift. If it was
                // left at x 5 and is found at 7, the drift grows by 2, and a path that now says 6
                // puts it at 8. A moveTo therefore ends at its place plus the drift.
                drift += node.position() - last;
                last = path(start, t) + drift;
                node.setPosition(last);
            };
    });
}

// Each jump is a parabola that peaks at `height` halfway: with 2 jumps, t = 0.25 gives within =
// 0.5 and the full height. At t = 1 the remainder is 0, so the node lands.
Vec2 hop(float t, float height, int jumps) {
    const float within = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return {0, height * 4 * within * (1 - within)};
}

Vec2 onSpline(Vec2 start, const std::vector<Vec2>& points, float t) {
    const int count = static_cast<int>(points.size());
    // Indexes beyond either end repeat the end point, which serves the slopes there and the leg
    // after the last at t = 1.
    const auto point = [&](int index) { return index <= 0 ? start : points[std::min(index, count) - 1]; };
    const float along = t * static_cast<float>(count);
    const int leg = static_cast<int>(along);
    const float u = along - static_cast<float>(leg);
    const Vec2 from = point(leg);
    const Vec2 to = point(leg + 1);
    const Vec2 leaving = (to - point(leg - 1)) / 2;
    const Vec2 arriving = (point(leg + 2) - from) / 2;
    // The slope part is zero at u = 0 and u = 1, so the curve meets every point.
    return lerp(from, to, u * u * (3 - 2 * u)) + (leaving * (1 - u) - arriving * u) * (u * (1 - u));
}

// The goal is worked out once, from the scale that the node has when the tween begins.
Action rescale(float seconds, Ease ease, std::function<Vec2(Vec2)> goal) {
    return tween(seconds, ease, [goal = std::move(goal)](Node& node) {
        return [&node, from = node.scale(), to = goal(node.scale())](float t) {
            node.setScale(lerp(from, to, t));
        };
    });
}

Action turn(float seconds, Ease ease, std::function<float(float)> goal) {
    return tween(seconds, ease, [goal = std::move(goal)](Node& node) {
        return [&node, from = node.rotation(), to = goal(node.rotation())](float t) {
            // std::lerp goes on beyond its ends, so a back curve can turn the node past the goal
            // before it settles.
            node.setRotation(std::lerp(from, to, t));
        };
    });
}

}  // namespace

Action sequence(std::vector<Action> steps) { return actionOf<Sequence>(share(std::move(steps)), 1L); }

Action together(std::vector<Action> parts) { return actionOf<Together>(share(std::move(parts))); }

// Zero or fewer times is over at once and hands on all its time.
Action repeat(int times, Action action) {
    return actionOf<Sequence>(share({std::move(action)}), long{times});
}

Action forever(Action action) {
    return actionOf<Sequence>(share({std::move(action)}), std::numeric_limits<long>::max());
}

Action tween(float seconds, Ease ease, std::function<Tweener(Node&)> begin) {
    return actionOf<Tween>(double{seconds}, ease, std::move(begin));
}

// The step runs inside `begin`, once, on the first advance. The tweener left behind does not touch
// the node, which the step may have removed.
Action withNode(std::function<void(Node&)> step) {
    return tween(0, {}, [step = std::move(step)](Node& node) {
        step(node);
        return [](float) {};
    });
}

Action call(std::function<void()> step) {
    return withNode([step = std::move(step)](Node&) { step(); });
}

Action show() {
    return withNode([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return withNode([](Node& node) { node.setVisible(false); });
}

Action removeSelf() { return withNode(&Node::removeFromParent); }

Action delay(float seconds) {
    return tween(seconds, {}, [](Node&) { return [](float) {}; });
}

Action moveTo(float seconds, Vec2 place, Ease ease) {
    return travel(seconds, ease, [=](Vec2 start, float t) { return lerp(start, place, t); });
}

Action moveBy(float seconds, Vec2 distance, Ease ease) {
    return travel(seconds, ease, [=](Vec2 start, float t) { return start + distance * t; });
}

Action jumpTo(float seconds, Vec2 place, float height, int jumps) {
    return travel(seconds, {},
                  [=](Vec2 start, float t) { return lerp(start, place, t) + hop(t, height, jumps); });
}

Action jumpBy(float seconds, Vec2 distance, float height, int jumps) {
    return travel(seconds, {},
                  [=](Vec2 start, float t) { return start + distance * t + hop(t, height, jumps); });
}

Action moveThrough(float seconds, std::vector<Vec2> points) {
    // An empty list still takes its time, and onSpline could not index it.
    if (points.empty()) return delay(seconds);
    return travel(seconds, {},
                  [points = std::move(points)](Vec2 start, float t) { return onSpline(start, points, t); });
}

Action scaleTo(float seconds, Vec2 scale, Ease ease) {
    return rescale(seconds, ease, [=](Vec2) { return scale; });
}

Action scaleTo(float seconds, float scale, Ease ease) { return scaleTo(seconds, Vec2{scale, scale}, ease); }

Action scaleBy(float seconds, float factor, Ease ease) {
    return rescale(seconds, ease, [=](Vec2 from) { return from * factor; });
}

Action rotateTo(float seconds, float degrees, Ease ease) {
    return turn(seconds, ease, [=](float) { return degrees; });
}

Action rotateBy(float seconds, float degrees, Ease ease) {
    return turn(seconds, ease, [=](float from) { return from + degrees; });
}

Action fadeTo(float seconds, int opacity) {
    return tween(seconds, {}, [=](Node& node) {
        // Rounded down, so that a node reads as fully opaque only once its fade is over.
        return [&node, from = node.opacity(), opacity](float t) {
            // At 1 std::lerp gives exactly `opacity`, so cutting off the fraction cannot leave the
            // fade one short.
            node.setOpacity(static_cast<int>(std::lerp(from, opacity, t)));
        };
    });
}

Action fadeIn(float seconds) { return fadeTo(seconds, Node::kOpaque); }

Action fadeOut(float seconds) { return fadeTo(seconds, 0); }

Action animate(const std::vector<std::string>& pictures, float secondsEach) {
    std::vector<Action> steps;
    for (const std::string& picture : pictures) {
        steps.push_back(withNode([picture](Node& node) {
            // On a node that is no sprite the pictures are skipped, but the time still passes.
            if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setPicture(picture);
        }));
        steps.push_back(delay(secondsEach));
    }
    return sequence(std::move(steps));
}

}  // namespace engine
