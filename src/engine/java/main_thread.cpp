#include "engine/java/main_thread.h"

#include <cassert>
#include <mutex>

namespace engine {
namespace {

// Neither has a destructor to run: the Java layer's threads may still report while the process exits.
constinit std::mutex queueMutex;
constinit MainThreadQueue* currentQueue = nullptr;

}  // namespace

void runOnMainThread(std::function<void()> work) {
    std::unique_lock lock(queueMutex);
    if (!currentQueue) return;
    if (currentQueue->thread_ == std::this_thread::get_id()) {
        lock.unlock();
        work();
    } else {
        currentQueue->queued_.push_back(std::move(work));
    }
}

MainThreadQueue::MainThreadQueue() {
    const std::scoped_lock lock(queueMutex);
    assert(!currentQueue);
    currentQueue = this;
}

MainThreadQueue::~MainThreadQueue() {
    const std::scoped_lock lock(queueMutex);
    currentQueue = nullptr;
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        const std::scoped_lock lock(queueMutex);
        due.swap(queued_);
    }
    for (const auto& work : due) work();
}

}  // namespace engine
