#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace TuvraClient::Tools {

// The server process as the kernel sees it: CPU time spent and peak resident memory, read from
// /proc/PID/stat and /proc/PID/status.
class ServerProbe {
public:
    struct Reading {
        std::chrono::steady_clock::time_point At;
        double CpuSeconds = 0.0;   // user + system time so far
        double PeakMemoryMb = 0.0; // VmHWM
        std::map<pid_t, double> ThreadCpuSeconds;
    };

    explicit ServerProbe(pid_t pid) : _pid(pid) {}

    // Nothing when the process is gone or its files cannot be read.
    std::optional<Reading> Read() const;

    // Average CPU use between two readings, in percent of one core.
    static double CpuPercent(const Reading& from, const Reading& to);
    // The same for the busiest single thread: a server thread near 100 % is the one that holds the
    // others up.
    static double BusiestThreadPercent(const Reading& from, const Reading& to);

    pid_t Pid() const { return _pid; }

private:
    static std::optional<double> CpuSeconds(const std::string& statFile);
    std::map<pid_t, double> ThreadCpuSeconds() const;
    std::optional<double> PeakMemoryMb() const;

    pid_t _pid;
};

} // namespace TuvraClient::Tools
