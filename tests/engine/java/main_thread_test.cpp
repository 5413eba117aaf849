/*
 * Hands small tasks to the main thread from itself and from other threads, with and without a
 * queue to take them.
 */
#include "engine/java/main_thread.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(MainThread, ActsAtOnceThereAndQueuesInOrderFromElsewhere) {
    std::string done;
    const auto report = [&](char mark) { runOnMainThread([&done, mark] { done += mark; }); };
    // No queue exists yet, so this mark is dropped and is absent from the final text.
    report('x');

    MainThreadQueue queue;
    std::thread([&] {
        report('b');
        // This task enters runOnMainThread again while the queue is being drained.
        runOnMainThread([&] { report('c'); });
    }).join();
    report('a');
    EXPECT_EQ(done, "a");
    queue.drain();
    queue.drain();
    EXPECT_EQ(done, "abc");
}

TEST(MainThread, ReportsMayArriveWhileTheGameEnds) {
    const auto mainThread = std::this_thread::get_id();
    const std::jthread reporter([mainThread](std::stop_token token) {
        while (!token.stop_requested()) {
            runOnMainThread([mainThread] { EXPECT_EQ(std::this_thread::get_id(), mainThread); });
        }
    });
    // Queues come and go while the reporter keeps posting; its destructor then stops and joins it.
    for (int run = 0; run < 2000; ++run) MainThreadQueue().drain();
}

}  // namespace
}  // namespace engine
