#pragma once

#include <functional>

namespace TuvraServer {

// Where slow work (password hashes) runs, so it never holds up the state thread. A job runs elsewhere
// and gives back a continuation, which the runner hands to the state thread to finish the work there.
class IWorkRunner {
public:
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;

    virtual ~IWorkRunner() = default;
    // From the state thread. The continuation may never run when the server stops first.
    virtual void Run(Job job) = 0;
};

// Runs the job and its continuation at once, on the calling thread: for tools and tests that drive the
// game by hand and want every answer before the call returns.
class InlineWorkRunner final : public IWorkRunner {
public:
    void Run(Job job) override { job()(); }

    static InlineWorkRunner& Shared() {
        static InlineWorkRunner runner;
        return runner;
    }
};

} // namespace TuvraServer
