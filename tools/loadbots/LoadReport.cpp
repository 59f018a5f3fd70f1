/*
 * Adds up what the bots of a crew measured, prints it and compares it with the goals. Collect
 * closes each bot's figures and folds them into one CrewFigures, keeping bots that send bad input
 * apart from the others when it counts dropouts. LoadReport holds one such sum for the main crew
 * and, in a storm run, a second for the storm bots. Print and Missed only read these sums, so the
 * report must be filled in before either is called.
 */
#include "tools/loadbots/LoadReport.h"

#include "tools/loadbots/BotAccounts.h"

#include <cstdio>

namespace TuvraClient::Tools {
namespace {

constexpr std::size_t TroublesKept = 5;

// Adds a bot to one counter at most, by the state it ended in, so Total() counts no bot twice. A
// bot still playing counts as in.
void Count(const LoadBot& bot, CrewFigures::Outs& outs) {
    switch (bot.CurrentState()) {
    case LoadBot::State::Refused:
        ++outs.Refused;
        break;
    case LoadBot::State::Lost:
        ++outs.Lost;
        break;
    case LoadBot::State::Connecting:
    case LoadBot::State::LoggingIn:
        ++outs.NeverIn;
        break;
    case LoadBot::State::Playing:
        break;
    }
}

// A line longer than 255 characters is cut to fit the buffer. The values pass through C varargs:
// their types must match the pattern, and a std::string cannot be passed directly.
std::string Format(const char* pattern, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string Latency(const char* name, const LatencySamples& samples) {
    const LatencySamples::Summary s = samples.Summarise();
    // Without samples there are no percentiles to show, so the line says so instead of printing
    // figures that look measured.
    if (s.Count == 0) {
        return Format("%-22s none measured", name);
    }
    return Format("%-22s p50 %8.2f ms   p99 %8.2f ms   max %8.2f ms   (%zu samples)", name, s.P50Ms, s.P99Ms,
                  s.MaxMs, s.Count);
}

std::string Outs(const char* name, const CrewFigures::Outs& outs) {
    return Format("%-22s %zu (refused %zu, lost %zu, never in %zu)", name, outs.Total(), outs.Refused,
                  outs.Lost, outs.NeverIn);
}

void PrintCrew(std::ostream& out, const char* title, const CrewFigures& crew) {
    out << title << ": " << crew.Bots << " bots, " << crew.BadInputBots << " of them sending bad input\n";
    out << "  " << Latency("ping round trip", crew.Pings) << '\n';
    if (crew.UnansweredPings > 0) {
        out << "  " << crew.UnansweredPings
            << " pings unanswered at the end (counted with the time waited)\n";
    }
    out << "  " << Latency("relay delay", crew.Relays) << '\n';
    out << "  " << Latency("login answer", crew.Logins) << '\n';
    // Avoids a division by zero for a crew with no active time; the rates then show the plain
    // message counts.
    const double span = crew.Seconds > 0.0 ? crew.Seconds : 1.0;
    out << "  "
        << Format("%-22s %.0f sent/s, %.0f received/s", "messages",
                  static_cast<double>(crew.MessagesSent) / span,
                  static_cast<double>(crew.MessagesReceived) / span)
        << '\n';
    out << "  " << Outs("disconnects", crew.GoodBotsOut) << '\n';
    out << "  " << Outs("bad-input bots out", crew.BadBotsOut) << '\n';
    if (crew.UnreadableMessages > 0) {
        out << "  " << crew.UnreadableMessages << " messages from the server were not JSON\n";
    }
    for (const std::string& trouble : crew.Troubles) {
        out << "  dropped out: " << trouble << '\n';
    }
}

} // namespace

// Calls Finish on each bot, so this changes the bots and is more than a read of the crew.
CrewFigures
CrewFigures::Collect(const BotCrew& crewOfBots, BotClock::time_point now,
                     std::optional<std::pair<BotClock::time_point, BotClock::time_point>> window) {
    CrewFigures crew;
    crew.Seconds = crewOfBots.ActiveSeconds();
    for (const auto& bot : crewOfBots.Bots()) {
        const BotFigures& figures = bot->Finish(now);
        ++crew.Bots;
        const bool bad = bot->Plan().SendsBadInput();
        crew.BadInputBots += bad ? 1 : 0;
        Count(*bot, bad ? crew.BadBotsOut : crew.GoodBotsOut);
        // Keeps the first five reasons in crew order, so that a mass dropout does not flood the
        // report. Later dropouts are still counted by Count above.
        if (!bot->Trouble().empty() && crew.Troubles.size() < TroublesKept) {
            crew.Troubles.push_back(BotAccounts::Login(bot->Plan().Number) + ": " + bot->Trouble());
        }
        for (const PingRecord& ping : figures.Pings) {
            // Goes by when a ping was sent, not answered: with a window from 10 s to 20 s, a ping
            // sent at 19.9 s and answered at 21 s is kept. Both ends belong to the window.
            if (!window || (ping.Sent >= window->first && ping.Sent <= window->second)) {
                crew.Pings.Add(ping.RoundTrip);
            }
        }
        crew.UnansweredPings += figures.UnansweredPings;
        crew.Relays.Append(figures.Relays);
        // A login time of zero adds no sample, as it would pull the percentiles down.
        if (figures.LoginTime.count() > 0) {
            crew.Logins.Add(figures.LoginTime);
        }
        crew.MessagesSent += figures.MessagesSent;
        crew.MessagesReceived += figures.MessagesReceived;
        crew.UnreadableMessages += figures.UnreadableMessages;
    }
    return crew;
}

void LoadReport::Print(std::ostream& out) const {
    out << "== loadbots " << Scenario << Format(": %.1f s of play", PlaySeconds) << '\n';
    out << Format("logins: all answered after %.2f s, the server caught up %.2f s later", LoginSeconds,
                  CatchUpSeconds)
        << '\n';
    PrintCrew(out, Storm ? "players (pings sent during the storm)" : "bots", Players);
    if (Storm) {
        out << Format("storm: %zu logins at once, the last answered after %.2f s", Storm->Bots, StormSeconds)
            << '\n';
        PrintCrew(out, "storm bots", *Storm);
    }
    // The CPU shares are worked out between two readings, so one alone is not enough.
    if (ServerAtStart && ServerAtEnd) {
        out << Format("server: CPU %.1f %% of one core (busiest thread %.1f %%), peak memory %.1f MB",
                      ServerProbe::CpuPercent(*ServerAtStart, *ServerAtEnd),
                      ServerProbe::BusiestThreadPercent(*ServerAtStart, *ServerAtEnd),
                      ServerAtEnd->PeakMemoryMb)
            << '\n';
    } else {
        out << "server: CPU and memory not measured (no server process known)\n";
    }
}

std::vector<std::string> LoadReport::Missed(const LoadGoals& goals) const {
    std::vector<std::string> missed;
    // Latency goals are judged on the main crew alone; the storm bots' own samples are printed but
    // not compared.
    const LatencySamples::Summary ping = Players.Pings.Summarise();
    const LatencySamples::Summary relay = Players.Relays.Summarise();
    // Having no samples counts as a miss, since nothing shows that the goal was met. The limit
    // itself passes: with a goal of 50 ms, a p99 of 50.0 is met and 50.1 is missed.
    if (goals.MaxPingP99Ms && (ping.Count == 0 || ping.P99Ms > *goals.MaxPingP99Ms)) {
        missed.push_back(Format("ping p99 %.2f ms over %zu pings, goal at most %.2f ms", ping.P99Ms,
                                ping.Count, *goals.MaxPingP99Ms));
    }
    if (goals.MaxRelayP99Ms && (relay.Count == 0 || relay.P99Ms > *goals.MaxRelayP99Ms)) {
        missed.push_back(Format("relay p99 %.2f ms over %zu relays, goal at most %.2f ms", relay.P99Ms,
                                relay.Count, *goals.MaxRelayP99Ms));
    }
    if (goals.MaxServerMb) {
        // A memory goal that could not be measured is reported as missed, not skipped. Only the
        // reading at the end is needed here.
        if (!ServerAtEnd) {
            missed.push_back("server memory not measured: give --server-pid or --server");
        } else if (ServerAtEnd->PeakMemoryMb > *goals.MaxServerMb) {
            missed.push_back(Format("server peak memory %.1f MB, goal at most %.1f MB",
                                    ServerAtEnd->PeakMemoryMb, *goals.MaxServerMb));
        }
    }
    // Covers both crews but leaves out bots that send bad input: 1 player and 2 storm bots out
    // give 3, however many bad-input bots dropped.
    const std::size_t out = Players.GoodBotsOut.Total() + (Storm ? Storm->GoodBotsOut.Total() : 0);
    if (goals.NoDisconnects && out > 0) {
        missed.push_back(Format("%zu bots sending only good input were refused, lost or never got in", out));
    }
    return missed;
}

} // namespace TuvraClient::Tools
