/*
 * Starts a program with posix_spawn, reads its stdout line by line and collects its exit status.
 * The constructor wires up the output and leaves the read end of the pipe in _stdout, or -1 when
 * output is discarded. _status stays empty until Wait has reaped the child; Terminate and the
 * destructor check it to decide whether there is still a process to signal.
 */
#include "e2e/support/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace TuvraTests {

namespace {

using Clock = std::chrono::steady_clock;

std::string SystemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Clamped at zero because poll takes a negative timeout as "wait forever". Fractions are cut off,
// so 0.9 ms left becomes 0 and poll only checks once.
int RemainingMilliseconds(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// posix_spawn's file actions, released however the spawn ends.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&_actions); }
    // The actions object is destroyed exactly once, so the wrapper must not be copied.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&_actions); }
    posix_spawn_file_actions_t* Get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions;
};

// Spawn attributes that give the child a plain signal state: nothing blocked, and the stop signals at
// their default action, whatever the test process did with its own (a SignalWatcher under test blocks
// SIGTERM, and blocked masks are inherited).
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&_attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGTERM, SIGPIPE}) {
            sigaddset(&defaults, signal);
        }
        posix_spawnattr_setsigmask(&_attributes, &none);
        posix_spawnattr_setsigdefault(&_attributes, &defaults);
        // The mask and the default set take effect only when their flags are set here.
        posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { posix_spawnattr_destroy(&_attributes); }
    const posix_spawnattr_t* Get() const { return &_attributes; }

private:
    posix_spawnattr_t _attributes;
};

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Output output,
                           const std::string& errorFile) {
    if (argv.empty()) {
        throw std::invalid_argument("ChildProcess needs a program");
    }
    // The pointers borrow the strings in argv, which outlive the spawn call. The list has to end
    // with a null pointer, and the cast is there because posix_spawn takes non-const char
    // pointers.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    SpawnActions actions;
    int pipeEnds[2] = {-1, -1};
    if (output == Output::Pipe) {
        // Close-on-exec, so later children do not hold this child's stdout open; the dup2 below clears it
        // on the child's own copy.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error(SystemError("pipe", errno));
        }
        posix_spawn_file_actions_adddup2(actions.Get(), pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    const SpawnAttributes attributes;
    // A name with a slash is run as that path; a bare name is looked up in PATH.
    const bool isPath = argv[0].find('/') != std::string::npos;
    const int error =
        isPath ? posix_spawn(&_pid, args[0], actions.Get(), attributes.Get(), args.data(), environ)
               : posix_spawnp(&_pid, args[0], actions.Get(), attributes.Get(), args.data(), environ);
    // The parent must drop its write end, or the pipe would never report end of file after the
    // child exits and ReadLine would sit out its whole timeout.
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
    }
    // posix_spawn returns the error number instead of setting errno. The destructor does not run
    // when a constructor throws, so the read end is closed by hand.
    if (error != 0) {
        if (pipeEnds[0] >= 0) {
            close(pipeEnds[0]);
        }
        throw std::runtime_error(SystemError("cannot start " + argv[0], error));
    }
    _stdout = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // A child that has not been reaped is stopped here, so it does not outlive its owner.
    if (!_status) {
        Terminate();
    }
    if (_stdout >= 0) {
        close(_stdout);
    }
}

int ChildProcess::Run(const std::vector<std::string>& argv, const std::string& errorFile) {
    ChildProcess child(argv, Output::Discard, errorFile);
    return child.Wait();
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        // Buffered text is served before the pipe is touched: if one read brings "a\nb\n", this
        // call returns "a" and the next returns "b" without polling, even with a timeout of zero.
        const std::size_t newline = _pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            return line;
        }
        if (_stdout < 0) {
            return std::nullopt;
        }
        pollfd ready{_stdout, POLLIN, 0};
        const int polled = poll(&ready, 1, RemainingMilliseconds(deadline));
        // An interrupted poll is repeated with the time that remains, so signals do not extend the
        // deadline.
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t got = read(_stdout, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            close(_stdout);
            // With -1 here, later calls return at once and the destructor does not close the
            // descriptor again.
            _stdout = -1;
            return std::nullopt;
        }
        _pending.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::Reap(int rawStatus) {
    // Death by a signal is reported the way shells do it, as 128 plus the signal number: SIGTERM
    // (15) gives 143 and SIGKILL (9) gives 137.
    _status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : 128 + WTERMSIG(rawStatus);
}

int ChildProcess::Wait() {
    // A child can be reaped only once, so the stored status answers repeated calls without another
    // waitpid. An interrupted wait goes round again.
    while (!_status) {
        int rawStatus = 0;
        const pid_t done = waitpid(_pid, &rawStatus, 0);
        if (done == _pid) {
            Reap(rawStatus);
        } else if (done < 0 && errno != EINTR) {
            throw std::runtime_error(SystemError("waitpid", errno));
        }
    }
    return *_status;
}

// Only watches for the end and does not reap, so the caller still has to call Wait for the status.
bool ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
    // A pidfd becomes readable when the child ends, so the wait needs no polling loop.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
    if (pidfd < 0) {
        // Without pidfds (a kernel before 5.3) the caller's plain waitpid has to do.
        return true;
    }
    const Clock::time_point deadline = Clock::now() + timeout;
    pollfd ended{pidfd, POLLIN, 0};
    int polled = 0;
    do {
        polled = poll(&ended, 1, RemainingMilliseconds(deadline));
    } while (polled < 0 && errno == EINTR);
    close(pidfd);
    return polled > 0;
}

int ChildProcess::Terminate(std::chrono::milliseconds grace) {
    // Once reaped, the pid may belong to another process, so no signal is sent. Until Wait runs,
    // an ended child keeps its pid, which makes both kills below hit the right process.
    if (_status) {
        return *_status;
    }
    kill(_pid, SIGTERM);
    // A child that is still running after the grace period gets SIGKILL, which it cannot catch or
    // ignore, so the Wait below is not left hanging on a child that disregards SIGTERM.
    if (!WaitFor(grace)) {
        kill(_pid, SIGKILL);
    }
    return Wait();
}

} // namespace TuvraTests
