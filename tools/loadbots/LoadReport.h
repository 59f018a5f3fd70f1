#pragma once

#include "tools/loadbots/BotCrew.h"
#include "tools/loadbots/LatencySamples.h"
#include "tools/loadbots/LoadBot.h"
#include "tools/loadbots/LoadCommandLine.h"
#include "tools/loadbots/ServerProbe.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace TuvraClient::Tools {

// The figures of one crew of bots, added up once the crew has stopped.
struct CrewFigures {
    // Bots that never got in (refused, lost, or still waiting at the end), split by whether they sent
    // only good input: the server may drop a bot that sends bad input, never one that does not.
    struct Outs {
        std::size_t Refused = 0;
        std::size_t Lost = 0;
        std::size_t NeverIn = 0;
        std::size_t Total() const { return Refused + Lost + NeverIn; }
    };

    std::size_t Bots = 0;
    std::size_t BadInputBots = 0;
    // From the crew's first connection until it stopped: what the message rates are counted over.
    double Seconds = 0.0;
    Outs GoodBotsOut;
    Outs BadBotsOut;
    LatencySamples Pings;
    std::size_t UnansweredPings = 0;
    LatencySamples Relays;
    LatencySamples Logins;
    std::uint64_t MessagesSent = 0;
    std::uint64_t MessagesReceived = 0;
    std::uint64_t UnreadableMessages = 0;
    // The first few reasons bots dropped out, for the report.
    std::vector<std::string> Troubles;

    // Finishes every bot at `now`. With a window, only pings sent within [from, to] are kept.
    static CrewFigures
    Collect(const BotCrew& crew, BotClock::time_point now,
            std::optional<std::pair<BotClock::time_point, BotClock::time_point>> window = {});
};

struct LoadReport {
    std::string Scenario;
    double PlaySeconds = 0.0;
    // From the first connection to the last login answer, then until every bot's catch-up ping was
    // answered (the server's backlog from the logins).
    double LoginSeconds = 0.0;
    double CatchUpSeconds = 0.0;
    // Steady: every bot. Storm: the players, their pings those sent during the storm.
    CrewFigures Players;
    // Storm only: the bots that logged in together, and how long until the last got its answer.
    std::optional<CrewFigures> Storm;
    double StormSeconds = 0.0;
    std::optional<ServerProbe::Reading> ServerAtStart;
    std::optional<ServerProbe::Reading> ServerAtEnd;

    void Print(std::ostream& out) const;
    // One line per goal missed; empty when all were met.
    std::vector<std::string> Missed(const LoadGoals& goals) const;
};

} // namespace TuvraClient::Tools
