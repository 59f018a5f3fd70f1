/*
 * Turns the argument list into CommandLineOptions by looking each argument up in two tables, one
 * of flags that stand alone and one of options that take the argument after them. ParseCommandLine
 * walks the list from left to right and gives up at the first argument it cannot accept, so the
 * caller gets either a full set of options or one error text. The setters in the tables check and
 * store the values; the parser only words the error. The help text is written by hand apart from
 * the tables, so a new option needs an entry in both.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace TuvraClient::Launcher {
namespace {

using ValueSetter = std::function<bool(CommandLineOptions&, const std::string&)>;
using FlagSetter = std::function<void(CommandLineOptions&)>;

// The table is built on the first call and kept until the program exits, so the returned reference
// and iterators into it stay valid.
const std::map<std::string, FlagSetter>& Flags() {
    static const std::map<std::string, FlagSetter> flags = {
        {"--help", [](CommandLineOptions& o) { o.ShowHelp = true; }},
        {"-h", [](CommandLineOptions& o) { o.ShowHelp = true; }},
        {"--headless", [](CommandLineOptions& o) { o.Headless = true; }},
        {"--fast", [](CommandLineOptions& o) { o.Fast = true; }},
        {"--launcher", [](CommandLineOptions& o) { o.Launcher = true; }},
    };
    return flags;
}

// Refuses empty text and leaves the field as it was, so a field that is set holds at least one
// character.
bool SetText(std::optional<std::string>& field, const std::string& value) {
    if (value.empty()) {
        return false;
    }
    field = value;
    return true;
}

const std::map<std::string, ValueSetter>& Options() {
    static const std::map<std::string, ValueSetter> options = {
        {"--data-dir", [](CommandLineOptions& o, const std::string& v) { return SetText(o.DataDir, v); }},
        {"--config", [](CommandLineOptions& o, const std::string& v) { return SetText(o.Config, v); }},
        {"--script", [](CommandLineOptions& o, const std::string& v) { return SetText(o.Script, v); }},
        {"--screenshot",
         [](CommandLineOptions& o, const std::string& v) { return SetText(o.Screenshot, v); }},
        {"--frames",
         [](CommandLineOptions& o, const std::string& v) {
             int frames = 0;
             // from_chars stops at the first character that is not part of the number, so "12x"
             // parses as 12 but leaves end short of the text and is refused. A number too large
             // for int sets ec, "-5" falls to the sign check, and "0" is accepted.
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
             if (ec != std::errc() || end != v.data() + v.size() || frames < 0) {
                 return false;
             }
             o.Frames = frames;
             return true;
         }},
        {"--battle-type",
         [](CommandLineOptions& o, const std::string& v) {
             // The whole text is compared, so "01" and an empty value are refused and v[0] below
             // is a digit: '1' - '0' gives 1.
             if (v != "0" && v != "1") {
                 return false;
             }
             o.BattleType = v[0] - '0';
             return true;
         }},
    };
    return options;
}

} // namespace

std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLineOptions options;
    // Starts at index 0, so the list must not hold the program name, which would be reported as an
    // unknown argument.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Names must match exactly: "--frames=10" is found in neither table.
        if (auto flag = Flags().find(arg); flag != Flags().end()) {
            flag->second(options);
            continue;
        }
        auto option = Options().find(arg);
        if (option == Options().end()) {
            error = "unknown argument '" + arg + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        // The increment steps over the value, so it is never looked up as an argument itself and
        // "-" can follow --script. An option given twice keeps its last value.
        const std::string& value = args[++i];
        if (!option->second(options, value)) {
            error = "bad value '" + value + "' for " + arg;
            return std::nullopt;
        }
    }
    return options;
}

std::string CommandLineHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "The Tuvra game client.\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window (a machine without a display runs headless too)\n"
           "  --fast             headless: advance engine time in fixed steps without sleeping\n"
           "  --launcher         headless: start in the launcher menu instead of the game\n"
           "  --screenshot FILE  write the window as a PNG after the first frames (or --frames N), then "
           "quit\n"
           "  --frames N         stop after N frames (default: run until interrupted)\n"
           "  --script FILE      run the driver commands in FILE ('-': standard input), one per line:\n"
           "                     wait S, frames N, click PATH, type PATH TEXT, select PATH I,\n"
           "                     slide PATH V, press X Y, tap X Y, tapworld X Z, tapobject PATH,\n"
           "                     drag DX DY,\n"
           "                     key escape|1|2|3, until STATE S, expect STATE, state,\n"
           "                     screenshot FILE, quit;\n"
           "                     '#' starts a comment\n"
           "  --data-dir DIR     keep settings and credentials in DIR\n"
           "                     (default $XDG_DATA_HOME/tuvra or ~/.local/share/tuvra)\n"
           "  --config FILE      read FILE in place of the packaged app_config\n"
           "  --battle-type N    show battles on the flat field (0) or on the field in the world (1) this\n"
           "                     run, whatever the launcher stored\n"
           "  -h, --help         show this help\n";
}

} // namespace TuvraClient::Launcher
