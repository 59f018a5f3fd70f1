#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace TuvraServer {

// The server's one state thread: the transport and the signal watcher post work here from their own
// threads, and the thread that calls Run does all of it, in order, so game state needs no locks.
class TaskQueue {
public:
    using Task = std::function<void()>;

    // From any thread. Work posted after Stop is dropped.
    void Post(Task task);
    // From any thread; Run returns once the task in hand (if any) is done.
    void Stop();
    bool IsStopped() const;

    // Runs posted work on the calling thread until Stop.
    void Run();
    // Waits at most `wait` for work, then runs what is queued. False once stopped.
    bool RunFor(std::chrono::milliseconds wait);
    // Runs what is queued right now and returns how many tasks ran; never waits.
    std::size_t RunPending();

private:
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<Task> _tasks;
    bool _stopped = false;
};

} // namespace TuvraServer
