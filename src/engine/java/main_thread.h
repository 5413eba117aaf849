#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace engine {

/// Does the work at once on the main thread, and queues it from any other. While no `MainThreadQueue`
/// exists there is no game to work on, and the work is dropped.
void runOnMainThread(std::function<void()> work);

/// Makes the thread that creates it the main thread, for as long as it lives. There is one at a time.
class MainThreadQueue {
public:
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    ~MainThreadQueue();

    /// Does the queued work, in the order it came.
    void drain();

private:
    friend void runOnMainThread(std::function<void()> work);

    std::thread::id thread_ = std::this_thread::get_id();
    std::vector<std::function<void()>> queued_;
};

}  // namespace engine
