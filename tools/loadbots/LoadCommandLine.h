#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace TuvraClient::Tools {

// Figures a run must reach; an unset goal is not checked.
struct LoadGoals {
    std::optional<double> MaxPingP99Ms;
    std::optional<double> MaxRelayP99Ms;
    std::optional<double> MaxServerMb;
    bool NoDisconnects = false;
};

struct LoadOptions {
    enum class Action { Help, MakeAccounts, Steady, Storm };

    Action What = Action::Help;
    // The server: either one to start (ServerBinary), or a running one (Url, Key, maybe ServerPid).
    std::string ServerBinary;
    std::string Url;
    std::string Key;
    std::optional<pid_t> ServerPid;
    std::string DataDir; // make-accounts only

    int Bots = 200; // steady: all bots; make-accounts: how many accounts
    double DurationSeconds = 60.0;
    double MovesPerSecond = 1.0;
    std::optional<double> PingIntervalSeconds; // unset: 5 s steady, 0.5 s for the storm's players
    double ChatIntervalSeconds = 30.0;
    double BadInputPercent = 10.0;
    double BadInputIntervalSeconds = 1.0;
    int Players = 20;
    int StormBots = 200;
    double StormTimeoutSeconds = 60.0;
    int Threads = 4;
    LoadGoals Goals;

    // How many bot accounts the run logs in with (numbered from 1).
    int AccountsNeeded() const { return What == Action::Storm ? Players + StormBots : Bots; }
};

class LoadCommandLine {
public:
    // `args` without the program name. Nothing on a bad argument, with a one-line reason in `error`.
    static std::optional<LoadOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Help(std::string_view program);
};

} // namespace TuvraClient::Tools
