#include "tools/loadbots/LoadScenario.h"

#include "tools/loadbots/BotCrew.h"

#include <cmath>
#include <thread>

namespace TuvraClient::Tools {
namespace {

using namespace std::chrono;

// How long bots may take to log in before the run goes on without them.
constexpr auto LoginPatience = seconds(120);
// How long the server may take to work off what queued up during the logins.
constexpr auto CatchUpPatience = seconds(60);
// After the bots stop sending: time for the last answers and relays to arrive.
constexpr auto Drain = seconds(1);
// The storm players play this long before the storm, so their pings have settled.
constexpr auto WarmUp = seconds(2);
constexpr auto StormPingDefault = milliseconds(500);
constexpr auto PollPause = milliseconds(10);

microseconds Period(double seconds) {
    return seconds > 0.0 ? duration_cast<microseconds>(duration<double>(seconds)) : microseconds(0);
}

// Waits until no bot of the crew is still connecting or logging in, or until `patience` runs out.
void AwaitLogins(const BotCrew& crew, BotClock::duration patience) {
    const auto deadline = BotClock::now() + patience;
    while (crew.Unsettled() > 0 && BotClock::now() < deadline) {
        std::this_thread::sleep_for(PollPause);
    }
}

double Seconds(BotClock::duration span) {
    return duration<double>(span).count();
}

// Brings a crew into the world: waits for every login answer, then for every bot's catch-up ping, so
// what the server queued while it was busy with logins does not count as play. Fills in how long both
// took.
void Settle(BotCrew& crew, LoadReport& report) {
    const auto start = BotClock::now();
    crew.Start();
    AwaitLogins(crew, LoginPatience);
    const auto loggedIn = BotClock::now();
    crew.RequestCatchUp();
    while (crew.Behind() > 0 && BotClock::now() - loggedIn < CatchUpPatience) {
        std::this_thread::sleep_for(PollPause);
    }
    report.LoginSeconds = Seconds(loggedIn - start);
    report.CatchUpSeconds = Seconds(BotClock::now() - loggedIn);
}

} // namespace

LoadScenario::LoadScenario(const LoadOptions& options, ServerTarget target, std::optional<ServerProbe> server)
    : _options(options), _target(std::move(target)), _server(server) {}

std::optional<ServerProbe::Reading> LoadScenario::ReadServer() const {
    return _server ? _server->Read() : std::nullopt;
}

// Bot n sends bad input when the running count floor(n * share) steps up at n, which spreads the bad
// bots evenly (10 %: bots 10, 20, 30, ...).
std::vector<BotPlan> LoadScenario::Plans(int first, int count, microseconds pingEvery) const {
    std::vector<BotPlan> plans;
    const double share = _options.BadInputPercent / 100.0;
    for (int number = first; number < first + count; ++number) {
        BotPlan plan;
        plan.Number = number;
        plan.MoveEvery =
            _options.MovesPerSecond > 0.0 ? Period(1.0 / _options.MovesPerSecond) : microseconds(0);
        plan.PingEvery = pingEvery;
        plan.ChatEvery = Period(_options.ChatIntervalSeconds);
        const int index = number - first + 1;
        const bool bad = std::floor(index * share) > std::floor((index - 1) * share);
        plan.BadInputEvery = bad ? Period(_options.BadInputIntervalSeconds) : microseconds(0);
        plans.push_back(plan);
    }
    return plans;
}

LoadReport LoadScenario::RunSteady() {
    const microseconds pingEvery = Period(_options.PingIntervalSeconds.value_or(5.0));
    BotCrew crew(Plans(1, _options.Bots, pingEvery), _target, _options.Threads);
    LoadReport report;
    report.Scenario = "steady";
    Settle(crew, report);
    report.ServerAtStart = ReadServer();
    const auto playStart = BotClock::now();
    crew.MeasureFrom(playStart);
    std::this_thread::sleep_for(Period(_options.DurationSeconds));
    crew.StopActing();
    const auto playEnd = BotClock::now();
    std::this_thread::sleep_for(Drain);
    crew.Stop();
    report.ServerAtEnd = ReadServer();
    report.PlaySeconds = Seconds(playEnd - playStart);
    report.Players = CrewFigures::Collect(crew, BotClock::now(), std::pair{playStart, playEnd});
    return report;
}

LoadReport LoadScenario::RunStorm() {
    const microseconds pingEvery = _options.PingIntervalSeconds
                                       ? Period(*_options.PingIntervalSeconds)
                                       : duration_cast<microseconds>(StormPingDefault);
    BotCrew players(Plans(1, _options.Players, pingEvery), _target, _options.Threads);
    // The storm bots only log in, enter and listen: the storm is their logins.
    std::vector<BotPlan> stormPlans;
    for (int number = _options.Players + 1; number <= _options.Players + _options.StormBots; ++number) {
        stormPlans.push_back(
            BotPlan{number, microseconds(0), microseconds(0), microseconds(0), microseconds(0)});
    }
    BotCrew storm(stormPlans, _target, _options.Threads);

    LoadReport report;
    report.Scenario = "storm";
    Settle(players, report);
    const auto playStart = BotClock::now();
    std::this_thread::sleep_for(WarmUp);

    report.ServerAtStart = ReadServer();
    const auto stormStart = BotClock::now();
    players.MeasureFrom(stormStart);
    storm.Start();
    AwaitLogins(storm, Period(_options.StormTimeoutSeconds));
    const auto stormEnd = BotClock::now();
    std::this_thread::sleep_for(WarmUp);

    players.StopActing();
    const auto playEnd = BotClock::now();
    std::this_thread::sleep_for(Drain);
    players.Stop();
    storm.Stop();
    report.ServerAtEnd = ReadServer();
    report.PlaySeconds = Seconds(playEnd - playStart);
    report.StormSeconds = Seconds(stormEnd - stormStart);
    const auto now = BotClock::now();
    report.Players = CrewFigures::Collect(players, now, std::pair{stormStart, stormEnd});
    report.Storm = CrewFigures::Collect(storm, now);
    return report;
}

} // namespace TuvraClient::Tools
