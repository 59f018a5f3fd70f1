/*
 * Samples a process through /proc and turns pairs of samples into CPU percentages. Read gathers
 * the CPU seconds of the process and its threads together with peak memory, and the two static
 * percentage methods divide differences of CPU seconds by the wall time between two readings. CPU
 * seconds are running totals, so load needs two readings, with the earlier one passed first.
 */
#include "tools/loadbots/ServerProbe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace TuvraClient::Tools {
namespace {

std::string ProcFile(pid_t pid, const char* name) {
    return "/proc/" + std::to_string(pid) + "/" + name;
}

} // namespace

std::optional<ServerProbe::Reading> ServerProbe::Read() const {
    const auto now = std::chrono::steady_clock::now();
    const std::optional<double> cpu = CpuSeconds(ProcFile(_pid, "stat"));
    const std::optional<double> memory = PeakMemoryMb();
    if (!cpu || !memory) {
        return std::nullopt;
    }
    return Reading{now, *cpu, *memory, ThreadCpuSeconds()};
}

double ServerProbe::BusiestThreadPercent(const Reading& from, const Reading& to) {
    double busiest = 0.0;
    for (const auto& [thread, seconds] : to.ThreadCpuSeconds) {
        const auto before = from.ThreadCpuSeconds.find(thread);
        // A thread missing from the earlier reading counts from zero. Rising from 2.0 to 3.5
        // seconds over a wall time of 2 seconds gives 75 %.
        busiest = std::max(busiest, seconds - (before == from.ThreadCpuSeconds.end() ? 0.0 : before->second));
    }
    const double wall = std::chrono::duration<double>(to.At - from.At).count();
    return wall > 0.0 ? 100.0 * busiest / wall : 0.0;
}

std::map<pid_t, double> ServerProbe::ThreadCpuSeconds() const {
    std::map<pid_t, double> threads;
    std::error_code error;
    // With the error code, a task directory that cannot be opened gives an empty map instead of an
    // exception. A thread whose stat file can no longer be read is left out.
    for (const auto& entry : std::filesystem::directory_iterator(ProcFile(_pid, "task"), error)) {
        const std::optional<double> seconds = CpuSeconds((entry.path() / "stat").string());
        if (seconds) {
            threads[static_cast<pid_t>(std::stol(entry.path().filename().string()))] = *seconds;
        }
    }
    return threads;
}

double ServerProbe::CpuPercent(const Reading& from, const Reading& to) {
    const double wall = std::chrono::duration<double>(to.At - from.At).count();
    return wall > 0.0 ? 100.0 * (to.CpuSeconds - from.CpuSeconds) / wall : 0.0;
}

// utime and stime are fields 14 and 15; the command name in field 2 may hold spaces and parentheses,
// so counting starts after its closing parenthesis.
std::optional<double> ServerProbe::CpuSeconds(const std::string& statFile) {
    std::ifstream file(statFile);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // After the name: state (3), then fields 4..13, then utime (14) and stime (15).
    for (int index = 3; index <= 13 && fields >> field; ++index) {
    }
    if (!(fields >> user >> system)) {
        return std::nullopt;
    }
    // The kernel counts in clock ticks: at 100 ticks a second, 250 user and 50 system ticks give
    // 3.0 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<double> ServerProbe::PeakMemoryMb() const {
    std::ifstream file(ProcFile(_pid, "status"));
    std::string line;
    while (std::getline(file, line)) {
        // The value follows the six characters of the prefix and is in kB, so 524288 is returned
        // as 512. Without this line, as for a zombie process, Read gives nothing.
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream value(line.substr(6));
            double kilobytes = 0.0;
            if (value >> kilobytes) {
                return kilobytes / 1024.0;
            }
        }
    }
    return std::nullopt;
}

} // namespace TuvraClient::Tools
