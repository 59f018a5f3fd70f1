#pragma once

#include "tools/loadbots/LoadBot.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace TuvraClient::Tools {

// A group of bots ticked by a few threads of their own (each bot always by the same thread, about once
// a millisecond), so hundreds of bots need no thread each beyond their connection's.
class BotCrew {
public:
    BotCrew(const std::vector<BotPlan>& plans, const ServerTarget& target, int threads);
    BotCrew(const BotCrew&) = delete;
    BotCrew& operator=(const BotCrew&) = delete;
    ~BotCrew();

    // Connects every bot at once and starts ticking them.
    void Start();
    void RequestCatchUp();
    // How many bots have not yet had their catch-up ping answered.
    std::size_t Behind() const;
    void MeasureFrom(BotClock::time_point from);
    void StopActing();
    // Stops ticking; the bots stay connected until the crew goes away.
    void Stop();

    // How many bots are still connecting or waiting for their login answer.
    std::size_t Unsettled() const;
    const std::vector<std::unique_ptr<LoadBot>>& Bots() const { return _bots; }
    // From Start to Stop (or to now while running).
    double ActiveSeconds() const;

private:
    class SilentLogger final : public Services::IAppLogger {
    public:
        void Log(std::string_view) override {}
    };

    void Run(std::size_t first);

    SilentLogger _logger;
    std::vector<std::unique_ptr<LoadBot>> _bots;
    std::size_t _threadCount;
    std::vector<std::thread> _threads;
    std::atomic<bool> _running{false};
    BotClock::time_point _startedAt{};
    BotClock::time_point _stoppedAt{};
};

} // namespace TuvraClient::Tools
