#pragma once

#include "server/game/ClientLink.h"
#include "server/game/ServerClock.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace TuvraServer {

// Warnings about what one connection sends, written so that a client repeating a mistake cannot fill the
// log: the first warning of a kind is written, the next ones within a minute are only counted, and the
// count is written with the first one after that minute ("... and N more in the last minute"), or when the
// connection goes.
class RepeatedWarnings {
public:
    using Sink = std::function<void(std::string_view line)>;
    static constexpr std::chrono::seconds Window{60};

    // Lines go to `sink`, by default the server log as warnings.
    explicit RepeatedWarnings(const IServerClock& clock, Sink sink = {});

    // `kind` names the mistake (lines of one kind may differ in detail); `line` is the whole text.
    void Warn(ConnectionId connection, std::string_view kind, const std::string& line);
    // The connection is gone: what was only counted is written now.
    void Forget(ConnectionId connection);

private:
    struct Tally {
        std::chrono::system_clock::time_point Since;
        std::string LastLine;
        int Unwritten = 0;
    };

    static std::string WithCount(const std::string& line, int unwritten);

    const IServerClock& _clock;
    Sink _sink;
    std::map<std::pair<ConnectionId, std::string>, Tally, std::less<>> _tallies;
};

} // namespace TuvraServer
