// loadbots: scripted players against a local tuvra-server, with latency, throughput and server figures.
#include "tools/loadbots/BotAccounts.h"
#include "tools/loadbots/LaunchedServer.h"
#include "tools/loadbots/LoadCommandLine.h"
#include "tools/loadbots/LoadScenario.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>

namespace {

using namespace TuvraClient::Tools;

// Exit codes for the ways a run can fall short; 0 is left for help, accounts made and a run that
// met its goals.
constexpr int GoalMissed = 1;
constexpr int BadCommandLine = 2;
constexpr int RunFailed = 3;

// A failure that Make reports through its return value becomes RunFailed here; an exception would
// pass on to main, which ends with the same code.
int MakeAccounts(const LoadOptions& options) {
    std::string error;
    if (!BotAccounts::Make(options.DataDir, options.Bots, error)) {
        std::cerr << "loadbots: " << error << std::endl;
        return RunFailed;
    }
    std::cout << "accounts " << BotAccounts::Login(1) << ".." << BotAccounts::Login(options.Bots)
              << " are in " << options.DataDir << std::endl;
    return 0;
}

int RunScenario(const LoadOptions& options) {
    // Declared before the scenario and so destroyed after it, because the scenario works with the
    // target and process id taken from this object.
    std::unique_ptr<LaunchedServer> launched;
    ServerTarget target{options.Url, options.Key};
    std::optional<ServerProbe> probe;
    // A server binary takes precedence over the URL, key and process id in the options: target and
    // probe then both describe the launched process. With neither a binary nor a process id, the
    // probe stays empty.
    if (!options.ServerBinary.empty()) {
        launched = std::make_unique<LaunchedServer>(options.ServerBinary, options.AccountsNeeded());
        target = launched->Target();
        probe.emplace(launched->Pid());
    } else if (options.ServerPid) {
        probe.emplace(*options.ServerPid);
    }
    LoadScenario scenario(options, target, probe);
    const LoadReport report =
        options.What == LoadOptions::Action::Storm ? scenario.RunStorm() : scenario.RunSteady();
    report.Print(std::cout);
    // The report is printed before the goals are checked, so a run that misses some still shows
    // its figures.
    const std::vector<std::string> missed = report.Missed(options.Goals);
    for (const std::string& line : missed) {
        std::cout << "GOAL MISSED: " << line << '\n';
    }
    std::cout << (missed.empty() ? "all goals met" : "goals missed") << std::endl;
    return missed.empty() ? 0 : GoalMissed;
}

} // namespace

int main(int argc, char** argv) {
    // A connection the server has closed must not end the program when a bot writes to it.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    const std::optional<LoadOptions> options =
        LoadCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "loadbots: " << error << " (see loadbots --help)" << std::endl;
        return BadCommandLine;
    }
    try {
        // Each case returns, so the return after the try block is reached after a caught
        // exception, or for an action outside these cases.
        switch (options->What) {
        case LoadOptions::Action::Help:
            std::cout << LoadCommandLine::Help("loadbots");
            return 0;
        case LoadOptions::Action::MakeAccounts:
            return MakeAccounts(*options);
        case LoadOptions::Action::Steady:
        case LoadOptions::Action::Storm:
            return RunScenario(*options);
        }
    } catch (const std::exception& failure) {
        std::cerr << "loadbots: " << failure.what() << std::endl;
    }
    return RunFailed;
}
