#pragma once

#include "tools/loadbots/LoadBot.h"
#include "tools/loadbots/LoadCommandLine.h"
#include "tools/loadbots/LoadReport.h"
#include "tools/loadbots/ServerProbe.h"

#include <optional>
#include <vector>

namespace TuvraClient::Tools {

// One run of bots against a server, from the first connection to the last figure. The bots use the
// accounts bot0001 and up, which must exist on the server.
class LoadScenario {
public:
    LoadScenario(const LoadOptions& options, ServerTarget target, std::optional<ServerProbe> server);

    // Steady: every bot logs in, then all play for the set duration.
    LoadReport RunSteady();
    // Storm: the players log in and play; then the storm bots all log in at once while the players
    // go on; the players' pings sent during the storm are the ones reported.
    LoadReport RunStorm();

    // The plans of bots first..first+count-1 with this run's settings; every 1 / share-th bot also sends
    // bad input.
    std::vector<BotPlan> Plans(int first, int count, std::chrono::microseconds pingEvery) const;

private:
    std::optional<ServerProbe::Reading> ReadServer() const;

    LoadOptions _options;
    ServerTarget _target;
    std::optional<ServerProbe> _server;
};

} // namespace TuvraClient::Tools
