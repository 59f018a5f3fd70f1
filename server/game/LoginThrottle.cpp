/*
 * Keeps, per account and per address, the times of recent failures, the number of locks so far and
 * the end of the latest lock. The caller asks Wait before checking a password, then reports the
 * outcome through Failed or Succeeded. Records age only when a failure is counted or a sweep runs;
 * Wait just reads them.
 */
#include "server/game/LoginThrottle.h"

#include <algorithm>
#include <iterator>

namespace TuvraServer {

namespace {

using std::chrono::seconds;

// Records are dropped once quiet; the sweep runs only when many have piled up, so a login stays cheap.
constexpr std::size_t SweepAbove = 4096;

// Rounding up keeps a lock with 0.2 s left from being reported as a wait of zero.
seconds RoundUp(std::chrono::system_clock::duration wait) {
    return std::chrono::ceil<seconds>(wait);
}

} // namespace

std::optional<seconds> LoginThrottle::Wait(std::string_view account, std::string_view address,
                                           TimePoint now) {
    const std::optional<seconds> forAccount = WaitOf(_accounts, account, now);
    const std::optional<seconds> forAddress = WaitOf(_addresses, address, now);
    if (forAccount && forAddress) {
        return std::max(*forAccount, *forAddress);
    }
    return forAccount ? forAccount : forAddress;
}

void LoginThrottle::Failed(std::string_view account, std::string_view address, TimePoint now) {
    Count(_accounts, account, _limits.PerAccount, now);
    Count(_addresses, address, _limits.PerAddress, now);
}

void LoginThrottle::Succeeded(std::string_view account) {
    // The lock count goes with the record, so the account's next lock starts again at FirstDelay.
    _accounts.erase(std::string(account));
}

std::optional<seconds> LoginThrottle::WaitOf(Records& records, std::string_view key, TimePoint now) {
    if (key.empty()) {
        return std::nullopt;
    }
    const auto found = records.find(std::string(key));
    if (found == records.end() || now >= found->second.LockedUntil) {
        return std::nullopt;
    }
    return RoundUp(found->second.LockedUntil - now);
}

void LoginThrottle::Count(Records& records, std::string_view key, int limit, TimePoint now) {
    if (key.empty()) {
        return;
    }
    // The sweep must come before the reference below is taken: a record just created is empty and
    // counts as quiet, so a later sweep would erase it.
    if (records.size() > SweepAbove) {
        Prune(records, now);
    }
    Record& record = records[std::string(key)];
    Forget(record, now);
    record.Failures.push_back(now);
    if (static_cast<int>(record.Failures.size()) < limit) {
        return;
    }
    // With the default limits, an account's fifth failure in the window locks it for 60 s.
    // Failures are not cleared by a lock, so a sixth that still finds four others in the window
    // locks at once, for 120 s. Capping the shift at 30 keeps the product within 64 bits.
    const int doublings = std::min(record.Locks, 30);
    const seconds delay =
        std::min<seconds>(_limits.FirstDelay * (std::int64_t{1} << doublings), _limits.MaxDelay);
    record.LockedUntil = now + delay;
    ++record.Locks;
}

void LoginThrottle::Forget(Record& record, TimePoint now) const {
    while (!record.Failures.empty() && now - record.Failures.front() >= _limits.Window) {
        record.Failures.pop_front();
    }
    // The doubling starts over only when the window is empty and the lock has run out; while a
    // lock is still running, its count is kept.
    if (record.Failures.empty() && now >= record.LockedUntil) {
        record.Locks = 0;
    }
}

void LoginThrottle::Prune(Records& records, TimePoint now) const {
    for (auto it = records.begin(); it != records.end();) {
        Forget(it->second, now);
        const bool quiet = it->second.Failures.empty() && now >= it->second.LockedUntil;
        it = quiet ? records.erase(it) : std::next(it);
    }
}

} // namespace TuvraServer
