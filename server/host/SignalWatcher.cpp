/*
 * Blocks the stop signals and takes them with sigwait on one thread, which passes them to the
 * callback until the destructor sets a flag and wakes it.
 */
#include "server/host/SignalWatcher.h"

#include <pthread.h>
#include <signal.h>
#include <utility>

namespace TuvraServer {

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : _onSignal(std::move(onSignal)) {
    const sigset_t set = StopSignals();
    // Must precede the thread's creation: the watcher inherits the mask, and sigwait needs its
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    _thread = std::thread([this] { Watch(); });
}

SignalWatcher::~SignalWatcher() {
    // Set before the signal is sent, so Watch takes that SIGTERM as its end and does not call the
    // callback.
    _stopping = true;
    // A signal aimed at the watcher thread itself wakes its sigwait.
    pthread_kill(_thread.native_handle(), SIGTERM);
    _thread.join();
}

void SignalWatcher::Watch() {
    const sigset_t set = StopSignals();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        if (_stopping) {
            return;
        }
        _onSignal(signal);
    }
}

} // namespace TuvraServer
