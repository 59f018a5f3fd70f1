#pragma once

#include <chrono>
#include <optional>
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
    };

    explicit ServerProbe(pid_t pid) : _pid(pid) {}

    // Nothing when the process is gone or its files cannot be read.
    std::optional<Reading> Read() const;

    // Average CPU use between two readings, in percent of one core.
    static double CpuPercent(const Reading& from, const Reading& to);

    pid_t Pid() const { return _pid; }

private:
    std::optional<double> CpuSeconds() const;
    std::optional<double> PeakMemoryMb() const;

    pid_t _pid;
};

} // namespace TuvraClient::Tools
