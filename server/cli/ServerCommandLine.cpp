/*
 * Turns the program's arguments into a checked set of options for one action, or into a one-line
 * reason for refusing them. Parse settles the action first, because each has its own list of known
 * options; Split then separates options from words, and ParseServe or ParseAddAccount converts the
 * values and checks their ranges. Options not given keep the defaults of the option structs. The
 * helpers stop at the first error and may leave a struct half filled, which does no harm because
 * Parse then returns nothing.
 */
#include "server/cli/ServerCommandLine.h"

#include "server/game/ClientVersion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <system_error>

namespace TuvraServer {

namespace {

// The arguments after the action word, split into --options (each taking one value, given as
// "--name value" or "--name=value") and positional words.
struct SplitArguments {
    // The transparent comparison lets Option search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> Options;
    std::vector<std::string> Words;
};

// Reads the arguments from index `first` on, refusing names outside `known`, options without a
// value and repeated ones. Values are kept as raw text; their meaning is checked later.
std::optional<SplitArguments> Split(const std::vector<std::string>& args, std::size_t first,
                                    const std::vector<std::string_view>& known, std::string& error) {
    SplitArguments split;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" followed by something makes an option. A bare "--" or a single dash
        // as in "-x" is kept as a word.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            split.Words.push_back(arg);
            continue;
        }
        // In "--port=80" the first '=' is at index 6, so the name is the 4 characters from index 2
        // and the value starts at index 7. Later '=' signs belong to the value: "--key=a=b" gives
        // "a=b".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            error = "unknown option '--" + name + "'";
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, so "--key --host" makes "--host"
            // the key. Advancing i keeps it from being read again as an argument of its own.
            value = args[++i];
        } else {
            error = "option '--" + name + "' needs a value";
            return std::nullopt;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated option
        // is noticed.
        if (!split.Options.emplace(name, value).second) {
            error = "option '--" + name + "' given twice";
            return std::nullopt;
        }
    }
    return split;
}

// Accepts only a text that is a number from end to end and lies within low and high, both
// included. "12x", " 12" and "+5" are refused, and so is a number too large for long long, which
// from_chars reports through its code.
std::optional<long long> Integer(std::string_view name, const std::string& text, long long low,
                                 long long high, std::string& error) {
    long long value = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || code != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        error = "--" + std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", got '" + text + "'";
        return std::nullopt;
    }
    return value;
}

// Null means the option was not given, while "--name=" gives a pointer to an empty text; callers
// rely on that difference. The pointer leads into `split` and is good only as long as that lives.
const std::string* Option(const SplitArguments& split, std::string_view name) {
    const auto found = split.Options.find(name);
    return found == split.Options.end() ? nullptr : &found->second;
}

// The whole-number limits of `serve`, each with its option name and range.
struct LimitOption {
    std::string_view Name;
    // A pointer to member, so that one loop can fill whichever field the row names.
    int ServeOptions::*Field;
    int Low;
    int High;
};

// ParseLimits and ServeOptionNames both walk this table, so a new row is accepted and parsed
// without further code; only the help text has to be extended by hand. Each upper bound must fit
// an int, since the parsed value is cast to one: the largest here, 1 << 30, is 1073741824.
constexpr LimitOption LimitOptions[] = {
    {"login-workers", &ServeOptions::LoginWorkers, 1, 64},
    {"max-message-bytes", &ServeOptions::MaxMessageBytes, 1024, 64 << 20},
    {"max-json-depth", &ServeOptions::MaxJsonDepth, 2, 1000},
    {"max-messages-per-second", &ServeOptions::MessagesPerSecond, 1, 1000000},
    {"max-queued-bytes", &ServeOptions::MaxQueuedBytes, 64 * 1024, 1 << 30},
    {"account-login-failures", &ServeOptions::AccountLoginFailures, 1, 1000},
    {"address-login-failures", &ServeOptions::AddressLoginFailures, 1, 100000},
};

bool ParseLimits(const SplitArguments& split, ServeOptions& out, std::string& error) {
    for (const LimitOption& limit : LimitOptions) {
        if (const std::string* text = Option(split, limit.Name)) {
            const auto value = Integer(limit.Name, *text, limit.Low, limit.High, error);
            if (!value)
                return false;
            out.*limit.Field = static_cast<int>(*value);
        }
    }
    return true;
}

// Every option that the serve parsers look up must be listed here, or Split refuses it as unknown
// before they see it. The views point at string literals and so outlive the vector.
std::vector<std::string_view> ServeOptionNames() {
    std::vector<std::string_view> names = {
        "port",     "key",        "data-dir",        "host",      "tls-cert", "tls-key", "min-version",
        "maps-dir", "world-seed", "respawn-seconds", "rules-dir", "pictures", "clock"};
    for (const LimitOption& limit : LimitOptions) {
        names.push_back(limit.Name);
    }
    return names;
}

bool ParseWeb(const SplitArguments& split, ServeOptions& out, std::string& error) {
    if (const std::string* pictures = Option(split, "pictures")) {
        if (pictures->empty()) {
            error = "--pictures must not be empty";
            return false;
        }
        out.PicturesDir = *pictures;
    }
    if (const std::string* clock = Option(split, "clock")) {
        // The result is stored before it is tested: a text that is not a time leaves the field
        // empty, and that is what the next line checks.
        out.WebClockStart = WebClock::ParseInstant(*clock);
        if (!out.WebClockStart) {
            error = "--clock must be a UTC time such as 2026-12-23T04:15:00Z, got '" + *clock + "'";
            return false;
        }
    }
    return true;
}

bool ParseWorld(const SplitArguments& split, WorldOptions& out, std::string& error) {
    if (const std::string* folder = Option(split, "maps-dir")) {
        if (folder->empty()) {
            error = "--maps-dir must not be empty";
            return false;
        }
        out.MapsDir = *folder;
    }
    if (const std::string* seed = Option(split, "world-seed")) {
        // The seed field is unsigned, but the text is read as a long long, so the range is 0 to
        // 9223372036854775807 and the cast below changes no value.
        const auto value = Integer("world-seed", *seed, 0, std::numeric_limits<long long>::max(), error);
        if (!value)
            return false;
        out.Seed = static_cast<std::uint64_t>(*value);
    }
    if (const std::string* seconds = Option(split, "respawn-seconds")) {
        // From one second up to one week, which is 604800 seconds.
        const auto value = Integer("respawn-seconds", *seconds, 1, 7 * 24 * 3600, error);
        if (!value)
            return false;
        out.ReturnAfter = std::chrono::seconds(*value);
    }
    return true;
}

bool ParseServe(const SplitArguments& split, ServeOptions& out, std::string& error) {
    // Serving takes no words, so a mistyped action such as "add-acount" ends up here and is named
    // in the error.
    if (!split.Words.empty()) {
        error = "unexpected argument '" + split.Words.front() + "'";
        return false;
    }
    if (const std::string* port = Option(split, "port")) {
        // Port 0 is let through because it asks for a free port; the upper bound is what fits the
        // 16-bit field.
        const auto value = Integer("port", *port, 0, 65535, error);
        if (!value)
            return false;
        out.Port = static_cast<std::uint16_t>(*value);
    }
    if (const std::string* key = Option(split, "key")) {
        if (key->empty()) {
            error = "--key must not be empty";
            return false;
        }
        out.Key = *key;
    }
    if (const std::string* host = Option(split, "host")) {
        if (host->empty()) {
            error = "--host must not be empty";
            return false;
        }
        out.Host = *host;
    }
    const std::string* certificate = Option(split, "tls-cert");
    const std::string* key = Option(split, "tls-key");
    // The two null tests differ exactly when one option is given without the other. Past this
    // check both are present or both absent, so testing the certificate alone is enough before the
    // key is dereferenced.
    if ((certificate == nullptr) != (key == nullptr)) {
        error = "--tls-cert and --tls-key go together";
        return false;
    }
    if (certificate != nullptr) {
        out.TlsCertificate = *certificate;
        out.TlsKey = *key;
    }
    if (const std::string* version = Option(split, "min-version")) {
        if (!ClientVersion::IsValid(*version)) {
            error = "--min-version must be a decimal number such as 0.1057, got '" + *version + "'";
            return false;
        }
        out.MinimumVersion = *version;
    }
    if (const std::string* rules = Option(split, "rules-dir")) {
        if (rules->empty()) {
            error = "--rules-dir must not be empty";
            return false;
        }
        out.RulesDir = *rules;
    }
    // The && stops at the first group that fails, so `error` keeps that group's reason.
    return ParseWeb(split, out, error) && ParseWorld(split, out.World, error) &&
           ParseLimits(split, out, error);
}

bool AllDigits(const std::string& text) {
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsUsableLogin(const std::string& login) {
    // The length is counted in bytes, not letters: 40 letters of two bytes each make 80 and are
    // refused.
    return !login.empty() && login.size() <= 64 && std::none_of(login.begin(), login.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c));
    });
}

bool ParseAddAccount(const SplitArguments& split, AddAccountOptions& out, std::string& error) {
    if (split.Words.size() != 2) {
        error = "add-account needs LOGIN and PASSWORD";
        return false;
    }
    out.Login = split.Words[0];
    out.Password = split.Words[1];
    if (!IsUsableLogin(out.Login)) {
        error = "LOGIN must be 1 to 64 bytes without control characters";
        return false;
    }
    if (out.Password.empty()) {
        error = "PASSWORD must not be empty";
        return false;
    }
    if (const std::string* digits = Option(split, "digits")) {
        if (!AllDigits(*digits)) {
            // The code itself is not repeated: it is a secret.
            error = "--digits must be digits only";
            return false;
        }
        // Kept as text, not as a number, so leading zeros count: "0042" and "42" are different
        // codes.
        out.Digits = *digits;
    }
    if (const std::string* race = Option(split, "race")) {
        const auto value = Integer("race", *race, 0, 1000, error);
        if (!value)
            return false;
        out.Race = static_cast<int>(*value);
    }
    if (const std::string* sex = Option(split, "sex")) {
        if (*sex != "m" && *sex != "f") {
            error = "--sex must be m or f, got '" + *sex + "'";
            return false;
        }
        out.Sex = *sex;
    }
    if (const std::string* level = Option(split, "acclvl")) {
        const auto value = Integer("acclvl", *level, 0, 100, error);
        if (!value)
            return false;
        out.AccountLevel = static_cast<int>(*value);
    }
    return true;
}

// Skips the program name in args[0], and the test for an empty list keeps the start from passing
// the end. A help flag counts at any later position, even where it would have been the value of
// another option.
bool AsksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin() + (args.empty() ? 0 : 1), args.end(),
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

} // namespace

std::optional<ServerCommandLine> ServerCommandLine::Parse(const std::vector<std::string>& args,
                                                          std::string& error) {
    ServerCommandLine line;
    // Checked before anything else, so help is given even beside arguments that would be refused.
    if (AsksForHelp(args)) {
        line.What = Action::Help;
        return line;
    }
    // The action word counts only directly after the program name. Anywhere later it is an
    // ordinary word, which serving refuses.
    const bool addAccount = args.size() > 1 && args[1] == "add-account";
    std::optional<SplitArguments> split;
    if (addAccount) {
        line.What = Action::AddAccount;
        // Options of the other action are unknown here: "--port" with add-account is an error, not
        // ignored.
        split = Split(args, 2, {"data-dir", "digits", "race", "sex", "acclvl"}, error);
    } else {
        split = Split(args, 1, ServeOptionNames(), error);
    }
    if (!split) {
        return std::nullopt;
    }
    // Both actions need the folder, so it is checked once, ahead of the action's own values; when
    // several things are wrong, this reason comes before theirs.
    const std::string* dataDir = Option(*split, "data-dir");
    if (dataDir == nullptr || dataDir->empty()) {
        error = "--data-dir DIR is required";
        return std::nullopt;
    }
    const bool parsed =
        addAccount ? ParseAddAccount(*split, line.AddAccount, error) : ParseServe(*split, line.Serve, error);
    if (!parsed) {
        return std::nullopt;
    }
    // Both structs get the folder, whichever action was chosen, so neither action's parser has to
    // handle it.
    line.Serve.DataDir = *dataDir;
    line.AddAccount.DataDir = *dataDir;
    return line;
}

// The defaults and ranges below are plain text and do not follow the code: a changed default in
// ServeOptions or AddAccountOptions must be changed here too. For example, 2097152 is the 2 * 1024
// * 1024 of MaxQueuedBytes, and 65536 the 64 * 1024 of MaxMessageBytes.
std::string ServerCommandLine::Help(std::string_view program) {
    const std::string name(program);
    return "Usage:\n"
           "  " +
           name +
           " --data-dir DIR [--port N] [--key KEY] [--host ADDRESS]\n"
           "      [--tls-cert FILE --tls-key FILE] [--min-version V] [WEB] [WORLD] [LIMITS]\n"
           "  " +
           name +
           " add-account --data-dir DIR LOGIN PASSWORD [--digits CODE] [--race N]\n"
           "      [--sex m|f] [--acclvl N]\n"
           "\n"
           "Runs the local Tuvra game server, or adds an account to its data folder.\n"
           "\n"
           "Server options:\n"
           "  --data-dir DIR     folder of server.db: accounts, places, taken items, chat (required)\n"
           "  --port N           port to listen on, 0 for a free one (default 7357)\n"
           "  --key KEY          XOR key of the wire (default: Key of the packaged app_config)\n"
           "  --host ADDRESS     address to listen on (default 127.0.0.1)\n"
           "  --tls-cert FILE    PEM certificate chain: serve wss:// instead of ws://\n"
           "  --tls-key FILE     PEM private key of that certificate\n"
           "  --min-version V    refuse clients older than V as outdated (default 0.1057)\n"
           "Web side options (WEB); plain HTTP requests on the port get the pictures and a small page:\n"
           "  --pictures DIR     folder of the pictures served under /pics/ and /upload/\n"
           "                     (default: the build's or install's)\n"
           "  --clock TIME       the Date header reads TIME (UTC, e.g. 2026-12-23T04:15:00Z) at start,\n"
           "                     then runs on with real time (default: the system's time)\n"
           "World options (WORLD):\n"
           "  --maps-dir DIR         folder holding maps/NAME.bytes (default: the build's or install's)\n"
           "  --world-seed N         seed of the item placement; servers with one seed agree\n"
           "                         (default 20261223)\n"
           "  --respawn-seconds N    a taken or felled item comes back after N seconds (default 300)\n"
           "  --rules-dir DIR        folder of the game's rules files (default: the build's or install's)\n"
           "Limits (LIMITS):\n"
           "  --login-workers N             threads checking password hashes (default 2)\n"
           "  --max-message-bytes N         larger messages close the connection (default 65536)\n"
           "  --max-json-depth N            deeper nested requests are refused (default 32)\n"
           "  --max-messages-per-second N   a connection sending more is closed (default 50)\n"
           "  --max-queued-bytes N          a client leaving more unread is dropped (default 2097152)\n"
           "  --account-login-failures N    failed logins in 10 minutes that lock an account (default 5)\n"
           "  --address-login-failures N    failed logins in 10 minutes that lock an address (default 20)\n"
           "A locked account or address is refused for 1 minute, twice as long for each further lock.\n"
           "When ready it prints one line, \"listening on ws://HOST:PORT/\"; SIGINT or SIGTERM stop it.\n"
           "\n"
           "add-account options (an existing LOGIN is replaced, keeping its uid):\n"
           "  --digits CODE      digit code asked for after the password (default: none)\n"
           "  --race N           race code (default 1)\n"
           "  --sex m|f          sex of the character (default m)\n"
           "  --acclvl N         account level (default 1; above 7 unlocks teleport and heal)\n"
           "Passwords and codes are stored only as libsodium password hashes.\n"
           "\n"
           "Exit status: 0 on success, 1 when the server or the account change fails, 2 on a bad argument.\n";
}

} // namespace TuvraServer
