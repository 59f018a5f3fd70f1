#pragma once

#include "server/game/WorkRunner.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace TuvraServer {

// A few threads of their own for slow jobs. Each finished job's continuation goes to `postBack`, which
// hands it to the state thread. Jobs run in the order they came, as many at once as there are threads.
class WorkerPool final : public IWorkRunner {
public:
    using PostBack = std::function<void(Continuation)>;

    // At least one thread, whatever `threads` says; none runs before Start.
    WorkerPool(std::size_t threads, PostBack postBack);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Drops the jobs not yet started and waits for the ones in hand.
    ~WorkerPool() override;

    // Starts the threads; jobs queued before wait for it. Call once. The threads inherit the calling
    // thread's signal mask, so the server starts them only once its stop signals are blocked.
    void Start();

    void Run(Job job) override;

private:
    void Work();

    std::size_t _size;
    PostBack _postBack;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace TuvraServer
