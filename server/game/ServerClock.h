#pragma once

#include <chrono>
#include <string>

namespace TuvraServer {

// Wall-clock time for stamps shown to players, replaceable so tests choose the time.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemServerClock final : public IServerClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

// "HH:MM" in Moscow time (UTC+3 all year), the time the game's players read everywhere.
std::string MoscowTimeText(std::chrono::system_clock::time_point time);

} // namespace TuvraServer
