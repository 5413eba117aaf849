#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace bake {

/// Calls `work(0)` to `work(count - 1)` on all cores, starting them in order. `work` must not throw.
template <typename Work>
void inParallel(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::jthread([&] {
            for (auto index = next++; index < count; index = next++) work(index);
        });
    }
}

}  // namespace bake
