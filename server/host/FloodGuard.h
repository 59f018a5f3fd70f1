#pragma once

#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace TuvraServer {

// Counts each connection's messages per second, so a flooding client is stopped where its messages
// arrive, before any of the excess reaches the game. Used from one thread (the transport's).
class FloodGuard {
public:
    using ConnectionId = std::uint64_t;
    using TimePoint = std::chrono::system_clock::time_point;
    enum class Verdict {
        Pass,
        FirstExcess, // the first message over the limit: answer it once and close the connection
        Drop,        // every later one
    };

    explicit FloodGuard(int perSecond) : _perSecond(perSecond) {}

    Verdict Admit(ConnectionId connection, TimePoint now);
    void Forget(ConnectionId connection) { _counts.erase(connection); }

private:
    struct Count {
        TimePoint Since{};
        int Messages = 0;
        bool Flooded = false;
    };

    int _perSecond;
    std::unordered_map<ConnectionId, Count> _counts;
};

} // namespace TuvraServer
