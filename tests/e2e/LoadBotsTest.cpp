// The load generator against a real tuvra-server over loopback: a short steady run whose figures must
// all be measured, and the pieces that decide a run's verdict (command line, percentiles, goals).
#include "server/accounts/AccountStore.h"
#include "tools/loadbots/BotAccounts.h"
#include "tools/loadbots/LatencySamples.h"
#include "tools/loadbots/LaunchedServer.h"
#include "tools/loadbots/LoadCommandLine.h"
#include "tools/loadbots/LoadReport.h"
#include "tools/loadbots/LoadScenario.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TuvraTests {
namespace {

using namespace TuvraClient::Tools;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

std::filesystem::path ServerBinary() {
    return std::filesystem::path(TUVRA_BIN_DIR) / "tuvra-server";
}

// A loaded two-core CI machine runs this under the sanitizers: the goals are that every bot stays in
// and that every figure was measured, not how fast.
TEST(LoadBotsRunTest, TwentyBotsPlayTenSecondsWithoutADisconnectAndEveryFigureMeasured) {
    LoadOptions options;
    options.What = LoadOptions::Action::Steady;
    options.Bots = 20;
    options.DurationSeconds = 10.0;
    options.ChatIntervalSeconds = 3.0;
    // The server gets as many accounts as the options ask for, and must be running before the
    // scenario can take its address and process id.
    LaunchedServer server(ServerBinary(), options.AccountsNeeded());
    LoadScenario scenario(options, server.Target(), ServerProbe(server.Pid()));

    const LoadReport report = scenario.RunSteady();

    const CrewFigures& bots = report.Players;
    EXPECT_EQ(bots.Bots, 20u);
    // Two of the 20 bots send bad input on purpose, and they are counted apart from the 18 good
    // ones below.
    EXPECT_EQ(bots.BadInputBots, 2u);
    EXPECT_EQ(bots.GoodBotsOut.Total(), 0u) << testing::PrintToString(bots.Troubles);
    EXPECT_EQ(bots.BadBotsOut.Total(), 0u) << "bad input within the limits is answered, not punished";
    // Exactly one login per bot: a bot that dropped out and came back would raise the count.
    EXPECT_THAT(bots.Logins.Count(), 20u);
    // Every bot pings every 5 s and moves every second, each move reaching the 19 others.
    EXPECT_GE(bots.Pings.Count(), 20u);
    // Ten moves by each of 20 bots, seen by 19 others, would make 3800 relays. Half of that, 1900,
    // is enough here, which leaves room for logins and a slow machine.
    EXPECT_GE(bots.Relays.Count(), 20u * 19u * 5u);
    EXPECT_EQ(bots.UnreadableMessages, 0u);
    EXPECT_GT(bots.Pings.Summarise().MaxMs, 0.0);
    ASSERT_TRUE(report.ServerAtStart && report.ServerAtEnd);
    EXPECT_GT(report.ServerAtEnd->PeakMemoryMb, 1.0);
    // CPU time adds up over the life of the process, so a working server must show more at the end
    // than at the start.
    EXPECT_GT(report.ServerAtEnd->CpuSeconds, report.ServerAtStart->CpuSeconds);
    // Ten-second limits are far above what a run should need; what they test is that pings and
    // relays were measured, as a goal without samples counts as missed.
    LoadGoals loose;
    loose.NoDisconnects = true;
    loose.MaxPingP99Ms = 10000.0;
    loose.MaxRelayP99Ms = 10000.0;
    EXPECT_THAT(report.Missed(loose), IsEmpty());
    EXPECT_EQ(server.Stop(), 0) << "the server stops cleanly after the load";
}

TEST(LoadBotsAccountsTest, AddsOnlyTheMissingBotsAndKeepsOtherAccounts) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("loadbots-accounts-" + std::to_string(::getpid()));
    std::string error;
    TuvraServer::AccountStore store(folder / TuvraServer::AccountStore::FileName);
    TuvraServer::Account someone;
    someone.Login = "hero";
    someone.PasswordHash = "x";
    std::filesystem::create_directories(folder);
    store.Put(someone);
    ASSERT_TRUE(store.Save(&error)) << error;

    // The second call finds three bots already there and adds two, so the file ends with five bots
    // and the hero: six accounts.
    ASSERT_TRUE(BotAccounts::Make(folder, 3, error)) << error;
    ASSERT_TRUE(BotAccounts::Make(folder, 5, error)) << error;

    // A fresh store reads the file from disk; the one above still holds only what the test put in.
    TuvraServer::AccountStore reread(folder / TuvraServer::AccountStore::FileName);
    ASSERT_TRUE(reread.Load(&error)) << error;
    EXPECT_THAT(reread.Accounts(), SizeIs(6));
    ASSERT_NE(reread.FindByLogin("hero"), nullptr);
    ASSERT_NE(reread.FindByLogin("bot0005"), nullptr);
    EXPECT_EQ(reread.FindByLogin("bot0006"), nullptr);
    std::filesystem::remove_all(folder);
}

TEST(LoadBotsCommandLineTest, RefusesWhatCouldLoadAnotherMachineOrRunUnbounded) {
    struct Case {
        std::vector<std::string> Args;
        const char* Error;
    };
    const Case cases[] = {
        {{"steady", "--url", "ws://10.1.2.3:7357/", "--key", "k"}, "only localhost"},
        {{"steady", "--url", "ws://example.org:7357/", "--key", "k"}, "only localhost"},
        {{"steady", "--url", "wss://127.0.0.1:7357/", "--key", "k"}, "wss://"},
        {{"steady", "--url", "ws://127.0.0.1:7357/"}, "--key"},
        {{"steady"}, "either --server"},
        {{"steady", "--server", "s", "--url", "ws://127.0.0.1:1/", "--key", "k"}, "either --server"},
        {{"steady", "--server", "s", "--bots", "0"}, "--bots takes a number from 1"},
        {{"steady", "--server", "s", "--duration", "forever"}, "--duration takes a number"},
        {{"steady", "--server", "s", "--bots"}, "--bots needs a value"},
        {{"steady", "--server", "s", "--fast"}, "unknown option '--fast'"},
        {{"siege", "--server", "s"}, "unknown scenario 'siege'"},
        {{"make-accounts", "--bots", "3"}, "--data-dir"},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_FALSE(LoadCommandLine::Parse(test.Args, error)) << testing::PrintToString(test.Args);
        EXPECT_THAT(error, HasSubstr(test.Error)) << testing::PrintToString(test.Args);
        // The message has to fit on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(LoadBotsCommandLineTest, ReadsALoopbackRunWithItsGoals) {
    std::string error;
    // The IPv6 loopback address in brackets counts as local too.
    const auto options = LoadCommandLine::Parse({"storm", "--url", "ws://[::1]:7357/", "--key", "k",
                                                 "--server-pid", "42", "--players", "3", "--storm-bots", "7",
                                                 "--max-ping-p99-ms", "100", "--no-disconnects"},
                                                error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->What, LoadOptions::Action::Storm);
    EXPECT_EQ(options->ServerPid, 42);
    // 3 players and 7 storm bots need 10 accounts.
    EXPECT_EQ(options->AccountsNeeded(), 10);
    EXPECT_EQ(options->Goals.MaxPingP99Ms, 100.0);
    EXPECT_TRUE(options->Goals.NoDisconnects);
    // A goal not given on the command line stays unset, which differs from a limit of zero.
    EXPECT_FALSE(options->Goals.MaxServerMb);
}

TEST(LoadBotsLatencyTest, PercentilesAreNearestRankSamples) {
    LatencySamples samples;
    // Added from slowest to fastest, so a summary that took samples in order of arrival would give
    // 51 ms for the median. Nearest rank picks the 50th of the sorted 100, which is 50 ms;
    // averaging the middle two would give 50.5.
    for (int ms = 100; ms >= 1; --ms) {
        samples.Add(std::chrono::milliseconds(ms));
    }
    const auto summary = samples.Summarise();
    EXPECT_EQ(summary.Count, 100u);
    EXPECT_DOUBLE_EQ(summary.P50Ms, 50.0);
    EXPECT_DOUBLE_EQ(summary.P99Ms, 99.0);
    EXPECT_DOUBLE_EQ(summary.MaxMs, 100.0);
    // A summary of no samples must work and say so by its count.
    EXPECT_EQ(LatencySamples().Summarise().Count, 0u);
}

TEST(LoadBotsGoalsTest, AMissedOrUnmeasuredGoalIsReported) {
    LoadReport measured;
    // Pings run from 1 to 100 ms and relays from 2 to 200 ms, so their 99th percentiles are 99 and
    // 198 ms, the figures the cases below sit on or just under.
    for (int ms = 1; ms <= 100; ++ms) {
        measured.Players.Pings.Add(std::chrono::milliseconds(ms));
        measured.Players.Relays.Add(std::chrono::milliseconds(2 * ms));
    }
    measured.ServerAtEnd = ServerProbe::Reading{{}, 1.0, 150.0};
    // Each copy differs from the measured report in one figure, so a missed goal can have only
    // that cause.
    LoadReport lost = measured;
    lost.Players.GoodBotsOut.Lost = 1;
    LoadReport badBotLost = measured;
    badBotLost.Players.BadBotsOut.Lost = 1;
    LoadReport stormLost = measured;
    // The storm crew is optional and must be created before its figures can be set.
    stormLost.Storm = CrewFigures{};
    stormLost.Storm->GoodBotsOut.NeverIn = 2;
    LoadReport unmeasured;

    struct Case {
        const char* Name;
        // Held by reference, so the reports above must outlive the table.
        const LoadReport& Report;
        LoadGoals Goals;
        const char* Missed; // nullptr: every goal met
    };
    // Goals are listed as ping, relay, memory and no disconnects. A figure equal to its limit
    // meets it: 99.0 passes at 99.0 and fails at 98.0. Losing a bad-input bot breaks no goal,
    // while storm bots that never got in do. With nothing measured, a goal is missed rather than
    // met.
    const Case cases[] = {
        {"all met", measured, {99.0, 198.0, 150.0, true}, nullptr},
        {"ping over", measured, {98.0, {}, {}, false}, "ping p99 99.00 ms"},
        {"relay over", measured, {{}, 197.0, {}, false}, "relay p99 198.00 ms"},
        {"memory over", measured, {{}, {}, 149.0, false}, "peak memory 150.0 MB"},
        {"bot lost", lost, {{}, {}, {}, true}, "1 bots sending only good input"},
        {"bad-input bot lost", badBotLost, {{}, {}, {}, true}, nullptr},
        {"storm bots never in", stormLost, {{}, {}, {}, true}, "2 bots sending only good input"},
        {"no pings", unmeasured, {50.0, {}, {}, false}, "over 0 pings"},
        {"no server", unmeasured, {{}, {}, 200.0, false}, "not measured"},
    };
    for (const Case& test : cases) {
        const auto missed = test.Report.Missed(test.Goals);
        if (test.Missed == nullptr) {
            EXPECT_THAT(missed, IsEmpty()) << test.Name;
        } else {
            // Exactly one message, so a goal that was not set must not be reported as well.
            ASSERT_THAT(missed, SizeIs(1)) << test.Name;
            EXPECT_THAT(missed.front(), HasSubstr(test.Missed)) << test.Name;
        }
    }
}

} // namespace
} // namespace TuvraTests
