/*
 * Runs many bots on a small fixed set of threads. Start opens the connections and launches the
 * threads, each of which ticks its own share of the bots until Stop clears the shared flag and
 * joins them. Calls made meanwhile from the controlling thread only reach the bots through their
 * atomic members. Figures and other plain members of a bot should be read after Stop, when no
 * thread ticks it any more.
 */
#include "tools/loadbots/BotCrew.h"

#include <algorithm>

namespace TuvraClient::Tools {
namespace {

constexpr auto TickPause = std::chrono::milliseconds(1);

} // namespace

BotCrew::BotCrew(const std::vector<BotPlan>& plans, const ServerTarget& target, int threads)
    : _threadCount(static_cast<std::size_t>(std::max(1, threads))) {
    _bots.reserve(plans.size());
    for (const BotPlan& plan : plans) {
        // The bots are handed a reference to _logger, which is declared before _bots and so is
        // destroyed after them.
        _bots.push_back(std::make_unique<LoadBot>(plan, target, _logger));
    }
    // No more threads than bots, but at least one: 8 threads for 3 bots become 3, and an empty
    // crew keeps 1.
    _threadCount = std::min(_threadCount, std::max<std::size_t>(1, _bots.size()));
}

BotCrew::~BotCrew() {
    // Destroying a thread that is still joinable would end the program, and the threads use _bots.
    Stop();
}

void BotCrew::Start() {
    for (const auto& bot : _bots) {
        bot->Connect();
    }
    _startedAt = BotClock::now();
    // Set before the threads start, as Run returns at once when it finds the flag false.
    _running.store(true);
    for (std::size_t first = 0; first < _threadCount; ++first) {
        _threads.emplace_back([this, first] { Run(first); });
    }
}

void BotCrew::RequestCatchUp() {
    for (const auto& bot : _bots) {
        bot->RequestCatchUp();
    }
}

std::size_t BotCrew::Behind() const {
    return static_cast<std::size_t>(
        std::count_if(_bots.begin(), _bots.end(), [](const auto& bot) { return !bot->CaughtUp(); }));
}

void BotCrew::MeasureFrom(BotClock::time_point from) {
    for (const auto& bot : _bots) {
        bot->MeasureFrom(from);
    }
}

void BotCrew::StopActing() {
    for (const auto& bot : _bots) {
        bot->StopActing();
    }
}

void BotCrew::Stop() {
    _running.store(false);
    for (std::thread& thread : _threads) {
        thread.join();
    }
    // Only the call that really joined threads sets the end time, so a second Stop, such as the
    // destructor's, does not stretch ActiveSeconds.
    if (!_threads.empty()) {
        _stoppedAt = BotClock::now();
    }
    _threads.clear();
}

double BotCrew::ActiveSeconds() const {
    // A default time point stands for "not yet": no start gives 0 seconds, no stop measures up to
    // now.
    if (_startedAt == BotClock::time_point{}) {
        return 0.0;
    }
    const BotClock::time_point end = _stoppedAt == BotClock::time_point{} ? BotClock::now() : _stoppedAt;
    return std::chrono::duration<double>(end - _startedAt).count();
}

// Counts down to zero as bots reach Playing, Refused or Lost, so failed logins do not keep a
// waiting caller waiting.
std::size_t BotCrew::Unsettled() const {
    return static_cast<std::size_t>(std::count_if(_bots.begin(), _bots.end(), [](const auto& bot) {
        const LoadBot::State state = bot->CurrentState();
        return state == LoadBot::State::Connecting || state == LoadBot::State::LoggingIn;
    }));
}

// Thread `first` ticks bots first, first + threads, first + 2 * threads, ...
void BotCrew::Run(std::size_t first) {
    while (_running.load()) {
        for (std::size_t index = first; index < _bots.size(); index += _threadCount) {
            // The clock is read anew for each bot, so time spent on the earlier ones does not date
            // its sends too early.
            _bots[index]->Tick(BotClock::now());
        }
        std::this_thread::sleep_for(TickPause);
    }
}

} // namespace TuvraClient::Tools
