#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace TuvraTests {

// A program run by a test, started with posix_spawn and never left behind: the destructor ends it.
// Its stderr is the test's, so its log shows up in the test output.
class ChildProcess {
public:
    enum class Output {
        Discard, // stdout goes to /dev/null
        Pipe,    // stdout can be read with ReadLine
    };

    // Starts `argv[0]` (a path, or a name looked up in PATH) with the rest as its arguments; with an
    // `errorFile`, its stderr goes there instead. Throws std::runtime_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& argv, Output output, const std::string& errorFile = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends a child still running as Terminate does.
    ~ChildProcess();

    // Runs the program to its end with stdout discarded and returns its exit status (128 + N when
    // signal N killed it).
    static int Run(const std::vector<std::string>& argv, const std::string& errorFile = {});

    // The next line of the piped stdout, without its newline; nothing once stdout has ended or when no
    // whole line arrived within `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

    // Waits for the end and returns the exit status; later calls return the same.
    int Wait();
    // Sends SIGTERM and waits up to `grace` for the end, then kills it outright; the exit status.
    int Terminate(std::chrono::milliseconds grace = std::chrono::seconds(10));

    pid_t Pid() const { return _pid; }
    bool HasEnded() const { return _status.has_value(); }

private:
    bool WaitFor(std::chrono::milliseconds timeout);
    void Reap(int rawStatus);

    pid_t _pid = -1;
    int _stdout = -1;
    std::string _pending;
    std::optional<int> _status;
};

} // namespace TuvraTests
