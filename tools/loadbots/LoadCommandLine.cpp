/*
 * Turns the arguments of a load run into a LoadOptions or a one-line error, and writes the usage
 * text. Parse takes the scenario from the first argument, then looks up each further name in a
 * table of option readers; the reader it finds pulls its own value from a shared ArgumentReader
 * and writes one field. Once the arguments are used up, CheckServer tests the options against each
 * other, which no single reader can do. One error string is passed by reference through these
 * steps, and the first failure ends the parse.
 */
#include "tools/loadbots/LoadCommandLine.h"

#include "tools/loadbots/LoopbackUrl.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace TuvraClient::Tools {
namespace {

// Largest counts and times a run accepts: a load run is always bounded.
constexpr int MaxBots = 2000;
constexpr double MaxSeconds = 3600.0;

// Accepts only text that is a number from end to end: from_chars stops at the first character it
// cannot use, so `stop` must have reached the end. For an int, "12.5" stops at the dot and is
// refused; empty text and a value too large for Number come back as a fault. A leading space or
// plus sign is refused too.
template <class Number> bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, out);
    return fault == std::errc() && stop == end;
}

// Cursor over the arguments, shared by Parse and the option readers, so a value taken by a reader
// is not seen again as an option name. It holds references, so the arguments and the error string
// must outlive it.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string>& args, std::string& error) : _args(args), _error(error) {}

    bool Done() const { return _next >= _args.size(); }
    // Checks no bounds: Done() must be false before the call.
    const std::string& Take() { return _args[_next++]; }

    // Takes the next argument whatever it looks like: in "--key --bots", the key becomes "--bots".
    // Only running out of arguments is an error.
    std::optional<std::string> Value(const std::string& option) {
        if (Done()) {
            _error = option + " needs a value";
            return std::nullopt;
        }
        return Take();
    }

    // The bounds and `out` share one type, so the bounds of a double field must be written 1.0,
    // not 1. Both bounds are allowed values: --threads takes 1 and 64 but refuses 0 and 65.
    template <class Number> bool Read(const std::string& option, Number& out, Number low, Number high) {
        const std::optional<std::string> text = Value(option);
        if (!text) {
            return false;
        }
        // Parsed into a local, so that `out` keeps its earlier value when the text is refused.
        Number value{};
        if (!ParseNumber(*text, value) || value < low || value > high) {
            std::ostringstream range;
            range << option << " takes a number from " << low << " to " << high << ", not '" << *text << "'";
            _error = range.str();
            return false;
        }
        out = value;
        return true;
    }

private:
    const std::vector<std::string>& _args;
    std::string& _error;
    std::size_t _next = 0;
};

using OptionReader = std::function<bool(ArgumentReader&, const std::string&, LoadOptions&)>;

// The lambda captures by value because it lives on in the Options table after this call has
// returned; references to the parameters would dangle.
template <class Number> OptionReader NumberOption(Number LoadOptions::*member, Number low, Number high) {
    return [=](ArgumentReader& in, const std::string& name, LoadOptions& options) {
        return in.Read(name, options.*member, low, high);
    };
}

// The text itself is not checked here. An empty value is stored as it is, and to CheckServer it
// looks as if the option had not been given.
OptionReader TextOption(std::string LoadOptions::*member) {
    return [=](ArgumentReader& in, const std::string& name, LoadOptions& options) {
        const auto value = in.Value(name);
        if (value) {
            options.*member = *value;
        }
        return value.has_value();
    };
}

// Storing a value is what switches a goal on, since LoadReport::Missed skips unset ones. A goal of
// 0 is therefore a real limit, not "off".
OptionReader GoalOption(std::optional<double> LoadGoals::*member) {
    return [=](ArgumentReader& in, const std::string& name, LoadOptions& options) {
        double value = 0.0;
        if (!in.Read(name, value, 0.0, 1e9)) {
            return false;
        }
        options.Goals.*member = value;
        return true;
    };
}

// Built on the first call and kept until the program ends. A new option needs an entry here and,
// by hand, its line in Help.
const std::map<std::string, OptionReader>& Options() {
    static const std::map<std::string, OptionReader> options = {
        {"--server", TextOption(&LoadOptions::ServerBinary)},
        {"--url", TextOption(&LoadOptions::Url)},
        {"--key", TextOption(&LoadOptions::Key)},
        {"--data-dir", TextOption(&LoadOptions::DataDir)},
        {"--server-pid",
         [](ArgumentReader& in, const std::string& name, LoadOptions& options) {
             // ServerPid is an optional, so NumberOption, which writes plain number members, does
             // not fit. The upper bound, 1 << 30 or 1073741824, still fits a 32-bit int.
             int pid = 0;
             if (!in.Read(name, pid, 1, 1 << 30)) {
                 return false;
             }
             options.ServerPid = static_cast<pid_t>(pid);
             return true;
         }},
        {"--bots", NumberOption(&LoadOptions::Bots, 1, MaxBots)},
        {"--players", NumberOption(&LoadOptions::Players, 1, MaxBots)},
        {"--storm-bots", NumberOption(&LoadOptions::StormBots, 1, MaxBots)},
        {"--threads", NumberOption(&LoadOptions::Threads, 1, 64)},
        {"--duration", NumberOption(&LoadOptions::DurationSeconds, 1.0, MaxSeconds)},
        {"--storm-timeout", NumberOption(&LoadOptions::StormTimeoutSeconds, 1.0, MaxSeconds)},
        {"--move-rate", NumberOption(&LoadOptions::MovesPerSecond, 0.0, 20.0)},
        {"--chat-interval", NumberOption(&LoadOptions::ChatIntervalSeconds, 0.0, MaxSeconds)},
        {"--bad-share", NumberOption(&LoadOptions::BadInputPercent, 0.0, 100.0)},
        {"--bad-interval", NumberOption(&LoadOptions::BadInputIntervalSeconds, 0.1, MaxSeconds)},
        {"--ping-interval",
         [](ArgumentReader& in, const std::string& name, LoadOptions& options) {
             // Written only when the option is given: LoadScenario tells from the unset field that
             // it must use the scenario's own interval.
             double seconds = 0.0;
             if (!in.Read(name, seconds, 0.05, MaxSeconds)) {
                 return false;
             }
             options.PingIntervalSeconds = seconds;
             return true;
         }},
        {"--max-ping-p99-ms", GoalOption(&LoadGoals::MaxPingP99Ms)},
        {"--max-relay-p99-ms", GoalOption(&LoadGoals::MaxRelayP99Ms)},
        {"--max-server-mb", GoalOption(&LoadGoals::MaxServerMb)},
        {"--no-disconnects",
         [](ArgumentReader&, const std::string&, LoadOptions& options) {
             // A bare flag: it takes nothing from the reader, so the next argument is read as an
             // option name.
             options.Goals.NoDisconnects = true;
             return true;
         }},
    };
    return options;
}

std::optional<LoadOptions::Action> ActionNamed(const std::string& name) {
    if (name == "steady") {
        return LoadOptions::Action::Steady;
    }
    if (name == "storm") {
        return LoadOptions::Action::Storm;
    }
    if (name == "make-accounts") {
        return LoadOptions::Action::MakeAccounts;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        return LoadOptions::Action::Help;
    }
    return std::nullopt;
}

// Expects `error` to be empty on entry, because the make-accounts branch reads an empty error as
// success. That branch ignores the server options.
bool CheckServer(const LoadOptions& options, std::string& error) {
    if (options.What == LoadOptions::Action::MakeAccounts) {
        if (options.DataDir.empty()) {
            error = "make-accounts needs --data-dir";
        }
        return error.empty();
    }
    // Equal means both empty or both given, so one test refuses "neither" and "both". Past it
    // exactly one of the two is set, which the checks below build on.
    if (options.ServerBinary.empty() == options.Url.empty()) {
        error = "give either --server PROGRAM or --url ws://127.0.0.1:PORT/ (with --key)";
        return false;
    }
    if (!options.ServerBinary.empty() && options.ServerPid) {
        error = "--server-pid is for a server started elsewhere, not with --server";
        return false;
    }
    if (!options.Url.empty()) {
        if (options.Key.empty()) {
            error = "--url needs the server's --key";
            return false;
        }
        return IsLoopbackUrl(options.Url, error);
    }
    return true;
}

} // namespace

std::optional<LoadOptions> LoadCommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    // Must come first: text left from an earlier call would make CheckServer fail a good
    // make-accounts line.
    error.clear();
    if (args.empty()) {
        error = "name a scenario: steady, storm or make-accounts";
        return std::nullopt;
    }
    LoadOptions options;
    const std::optional<LoadOptions::Action> action = ActionNamed(args.front());
    if (!action) {
        error = "unknown scenario '" + args.front() + "'";
        return std::nullopt;
    }
    options.What = *action;
    ArgumentReader in(args, error);
    in.Take();
    while (!in.Done()) {
        const std::string name = in.Take();
        // Ends the parse at once: later arguments are not read and CheckServer is not run, so
        // "steady --help" needs no server. A bad option earlier on the line still fails first.
        if (name == "--help" || name == "-h") {
            options.What = LoadOptions::Action::Help;
            return options;
        }
        const auto option = Options().find(name);
        if (option == Options().end()) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        // The reader has already set `error` when it returns false. A repeated option overwrites
        // the earlier one: "--bots 5 --bots 7" leaves 7.
        if (!option->second(in, name, options)) {
            return std::nullopt;
        }
    }
    if (options.What != LoadOptions::Action::Help && !CheckServer(options, error)) {
        return std::nullopt;
    }
    return options;
}

// The defaults in brackets are plain text, not read from LoadOptions, so a changed default must be
// changed here as well.
std::string LoadCommandLine::Help(std::string_view program) {
    std::ostringstream text;
    text << "Usage: " << program << " steady|storm (--server PROGRAM | --url ws://127.0.0.1:PORT/ --key KEY\n"
         << "                [--server-pid PID]) [options]\n"
         << "       " << program << " make-accounts --data-dir DIR [--bots N]\n"
         << "\n"
         << "Scripted players against a local tuvra-server (loopback addresses only). Each bot logs in,\n"
         << "enters the room, asks for the list, then walks, pings and chats; a share of them also send\n"
         << "bad input. The run stops by itself and prints ping round trips, relay delays (from one bot's\n"
         << "move to its arrival at another), messages per second, disconnects and the server's CPU and\n"
         << "peak memory. The exit status is 1 when a goal is missed, 2 for a bad command line and 3 when\n"
         << "the run could not be made.\n"
         << "\n"
         << "Scenarios:\n"
         << "  steady          --bots bots play for --duration seconds\n"
         << "  storm           --players bots play while --storm-bots more log in at the same moment;\n"
         << "                  the ping goal is checked on the players' pings sent during the storm\n"
         << "  make-accounts   adds the accounts bot0001..bot<N> to a server data folder, for --url runs\n"
         << "\n"
         << "Server:\n"
         << "  --server PROGRAM    start this tuvra-server on a free port with a fresh data folder\n"
         << "  --url URL --key K   use a running server (its accounts made with make-accounts)\n"
         << "  --server-pid PID    the running server's process, for its CPU and memory\n"
         << "\n"
         << "Options (defaults in brackets):\n"
         << "  --bots N            steady bots, or accounts to make [200]\n"
         << "  --duration S        seconds of play [60]\n"
         << "  --players N         storm: bots that play through the storm [20]\n"
         << "  --storm-bots N      storm: bots that log in at once [200]\n"
         << "  --storm-timeout S   storm: longest wait for the storm's logins [60]\n"
         << "  --move-rate HZ      moves per second of each bot [1]\n"
         << "  --ping-interval S   seconds between pings [5; storm players 0.5]\n"
         << "  --chat-interval S   seconds between chat lines, 0 for none [30]\n"
         << "  --bad-share P       percent of bots that also send bad input [10]\n"
         << "  --bad-interval S    seconds between their bad messages [1]\n"
         << "  --threads N         threads that drive the bots [4]\n"
         << "\n"
         << "Goals:\n"
         << "  --max-ping-p99-ms MS   --max-relay-p99-ms MS   --max-server-mb MB\n"
         << "  --no-disconnects       every bot that sends only good input logs in and stays\n";
    return text.str();
}

} // namespace TuvraClient::Tools
