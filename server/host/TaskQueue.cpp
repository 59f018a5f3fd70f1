/*
 * Hands closures from posting threads to a running thread through a deque under one mutex. Tasks
 * run with the mutex released, so a task may itself post or stop the queue without deadlock. Stop
 * is final and discards what is still in the deque.
 */
#include "server/host/TaskQueue.h"

#include <utility>

namespace TuvraServer {

void TaskQueue::Post(Task task) {
    {
        std::lock_guard guard(_mutex);
        if (_stopped) {
            return;
        }
        _tasks.push_back(std::move(task));
    }
    _ready.notify_one();
}

void TaskQueue::Stop() {
    {
        std::lock_guard guard(_mutex);
        _stopped = true;
        _tasks.clear();
    }
    _ready.notify_all();
}

bool TaskQueue::IsStopped() const {
    std::lock_guard guard(_mutex);
    return _stopped;
}

void TaskQueue::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(_mutex);
            _ready.wait(lock, [this] { return _stopped || !_tasks.empty(); });
            if (_stopped) {
                return;
            }
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
    }
}

bool TaskQueue::RunFor(std::chrono::milliseconds wait) {
    {
        std::unique_lock lock(_mutex);
        // Running out of time is no failure: the batch is then empty and the result true, so the
        // caller can see to its timers.
        _ready.wait_for(lock, wait, [this] { return _stopped || !_tasks.empty(); });
        if (_stopped) {
            return false;
        }
    }
    RunPending();
    return !IsStopped();
}

std::size_t TaskQueue::RunPending() {
    std::deque<Task> batch;
    {
        std::lock_guard guard(_mutex);
        if (_stopped) {
            return 0;
        }
        // Takes the whole queue under one lock; tasks posted while the batch runs wait for the
        // next call.
        batch.swap(_tasks);
    }
    for (Task& task : batch) {
        task();
    }
    return batch.size();
}

} // namespace TuvraServer
