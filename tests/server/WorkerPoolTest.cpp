/*
 * Checks that jobs run on pool threads while the continuations they return run on the thread that
 * drains the queue. The test's own thread plays the state thread: the pool posts each continuation
 * to the TaskQueue, and RunPending executes it there.
 */
#include "server/host/WorkerPool.h"

#include "server/host/TaskQueue.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace TuvraServer {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPoolTest, JobsRunOffTheStateThreadAndFinishOnIt) {
    TaskQueue state;
    WorkerPool pool(2, [&state](IWorkRunner::Continuation finish) { state.Post(std::move(finish)); });
    pool.Start();
    const std::thread::id stateThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread::id> finishedOn;
    constexpr int Jobs = 6;
    for (int i = 0; i < Jobs; ++i) {
        pool.Run([&]() -> IWorkRunner::Continuation {
            const std::thread::id worker = std::this_thread::get_id();
            // The worker id is copied because the job's local is gone by then. Only continuations
            // touch the vectors, all on one thread, so no lock is needed.
            return [&, worker] {
                ranOn.push_back(worker);
                finishedOn.push_back(std::this_thread::get_id());
            };
        });
    }
    // The deadline turns a lost job into a failure instead of a hang.
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         finishedOn.size() < Jobs && std::chrono::steady_clock::now() < deadline;) {
        if (state.RunPending() == 0) {
            std::this_thread::yield();
        }
    }
    ASSERT_EQ(finishedOn.size(), static_cast<std::size_t>(Jobs));
    for (int i = 0; i < Jobs; ++i) {
        EXPECT_NE(ranOn[i], stateThread);
        EXPECT_EQ(finishedOn[i], stateThread);
    }
}

} // namespace
} // namespace TuvraServer
