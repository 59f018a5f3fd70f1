#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace TuvraServer {

struct LoginLimits {
    // Failed logins within Window that lock an account, or an address, for a while.
    int PerAccount = 5;
    int PerAddress = 20;
    std::chrono::seconds Window{600};
    // The first lock lasts FirstDelay; each further one within the window twice as long, up to MaxDelay.
    std::chrono::seconds FirstDelay{60};
    std::chrono::seconds MaxDelay{3600};
};

// Counts failed logins per account and per address, so guessing passwords is slow and costs the server
// nothing: while an account or an address is locked, its attempts are refused before any hash is checked.
class LoginThrottle {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit LoginThrottle(LoginLimits limits = {}) : _limits(limits) {}

    // How long an attempt for the account from the address must still wait; nothing when it may be
    // checked now. An empty account (an unknown login) or address is not counted.
    std::optional<std::chrono::seconds> Wait(std::string_view account, std::string_view address,
                                             TimePoint now);
    void Failed(std::string_view account, std::string_view address, TimePoint now);
    // The account's failures are forgotten; the address keeps its own.
    void Succeeded(std::string_view account);

private:
    struct Record {
        std::deque<TimePoint> Failures;
        int Locks = 0;
        TimePoint LockedUntil{};
    };
    using Records = std::unordered_map<std::string, Record>;

    std::optional<std::chrono::seconds> WaitOf(Records& records, std::string_view key, TimePoint now);
    void Count(Records& records, std::string_view key, int limit, TimePoint now);
    void Forget(Record& record, TimePoint now) const;
    void Prune(Records& records, TimePoint now) const;

    LoginLimits _limits;
    Records _accounts;
    Records _addresses;
};

} // namespace TuvraServer
