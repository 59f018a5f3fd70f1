/*
 * Keeps one tally for each connection and kind of warning: a written line opens it, and later
 * lines only count until its window has passed. No timer closes a window, so a count waits for the
 * next Warn of that kind or for Forget, which also frees the connection's tallies.
 */
#include "server/game/RepeatedWarnings.h"

#include "platform/common/Log.h"

namespace TuvraServer {

RepeatedWarnings::RepeatedWarnings(const IServerClock& clock, Sink sink)
    : _clock(clock), _sink(std::move(sink)) {
    if (!_sink) {
        _sink = [](std::string_view line) { Platform::Log::Warning(line); };
    }
}

void RepeatedWarnings::Warn(ConnectionId connection, std::string_view kind, const std::string& line) {
    const auto now = _clock.Now();
    auto [found, first] = _tallies.try_emplace({connection, std::string(kind)}, Tally{now, line, 0});
    Tally& tally = found->second;
    if (first) {
        _sink(line);
        return;
    }
    // Since stays at the last written line while others are counted. With warnings at 0, 10, 59
    // and 60 seconds, the last one is written with "2 more" and opens a new window.
    if (now - tally.Since < Window) {
        tally.LastLine = line;
        ++tally.Unwritten;
        return;
    }
    _sink(tally.Unwritten > 0 ? WithCount(line, tally.Unwritten) : line);
    tally = Tally{now, line, 0};
}

void RepeatedWarnings::Forget(ConnectionId connection) {
    // Keys sort by connection first, so its tallies lie side by side and the walk can stop at
    // another connection's key.
    auto it = _tallies.lower_bound(std::pair<ConnectionId, std::string>{connection, std::string()});
    while (it != _tallies.end() && it->first.first == connection) {
        if (it->second.Unwritten > 0) {
            _sink(WithCount(it->second.LastLine, it->second.Unwritten));
        }
        it = _tallies.erase(it);
    }
}

std::string RepeatedWarnings::WithCount(const std::string& line, int unwritten) {
    return line + " ... and " + std::to_string(unwritten) + " more in the last minute";
}

} // namespace TuvraServer
