#pragma once

#include <chrono>

namespace engine {

/// Says how many fixed steps real time has made due.
class StepClock {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::nanoseconds kStep{1'000'000'000 / 60};
    static constexpr int kMostCatchUp = 4;

    explicit StepClock(Clock::time_point start) : next_(start) {}

    /// Counts the steps as taken. After a stall, the time beyond a few steps is dropped.
    int stepsDue(Clock::time_point now) {
        if (now < next_) return 0;
        const auto due = (now - next_) / kStep + 1;
        next_ += due * kStep;
        return due < kMostCatchUp ? static_cast<int>(due) : kMostCatchUp;
    }
    Clock::time_point nextStep() const { return next_; }

private:
    Clock::time_point next_;
};

}  // namespace engine
