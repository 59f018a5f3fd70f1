#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace TuvraServer {

// Turns SIGINT and SIGTERM into a call on a thread of its own, so the handler may take locks and post
// work (a real signal handler may do neither). Construct it before any other thread starts: it blocks
// both signals in the constructing thread, and threads started later inherit that, so the signals can
// only be taken by this watcher.
class SignalWatcher {
public:
    explicit SignalWatcher(std::function<void(int signal)> onSignal);
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;
    ~SignalWatcher();

private:
    void Watch();

    std::function<void(int)> _onSignal;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

} // namespace TuvraServer
