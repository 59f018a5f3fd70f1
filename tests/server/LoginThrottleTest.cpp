/*
 * Drives logins through the server and checks when failed ones lock an account or an address. Each
 * attempt opens a connection, sends its credentials, notes whether a password check was queued,
 * lets the queued checks finish and reads the answer. Failures are counted by the server across
 * connections, so attempts within one test build on each other. Time moves only when a test
 * advances `clock.Time`, which makes the lock lengths exact.
 */
#include "server/GameServerFixture.h"

#include <chrono>
#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

using namespace std::chrono_literals;
using Testing::TextOf;

constexpr const char* Wrong = "wrong login or password";

// Attempts come from addresses the test names; password checks wait in `slowWork`, so a test can tell
// an attempt that was checked from one refused before any check.
class LoginThrottleTest : public Testing::GameServerFixture {
protected:
    LoginThrottleTest() : GameServerFixture({}, true) {}

    struct Outcome {
        std::string Error; // "" for a login
        bool Checked = false;
    };

    // One attempt on a fresh connection from the address.
    Outcome Attempt(std::string_view login, std::string_view password, std::string address = "10.0.0.1") {
        // A new id for each attempt, from 101 up, so nothing carries over from an earlier
        // connection except what the server counts by login or address.
        const ConnectionId connection = ++_lastConnection;
        ConnectFrom(connection, std::move(address));
        Send(connection, AuthText(login, password));
        Outcome outcome;
        // Must be read before `FinishAll`, which empties the queue.
        outcome.Checked = slowWork.Pending() > 0;
        slowWork.FinishAll();
        const Platform::Json::Node answer = link.TakeOne(connection);
        outcome.Error = TextOf(answer, "r") == "1" ? "" : TextOf(answer, "err");
        Disconnect(connection);
        link.Forget();
        return outcome;
    }

    void FailTimes(int times, std::string_view login, std::string address = "10.0.0.1") {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(Attempt(login, "guess", address).Error, Wrong) << "attempt " << i + 1;
        }
    }

    // A refusal that still ran the password check does not pass as a lock.
    static bool AsksToWait(const Outcome& outcome, int minutes) {
        return !outcome.Checked &&
               outcome.Error.find("Подождите " + std::to_string(minutes) + " мин.") != std::string::npos;
    }

private:
    ConnectionId _lastConnection = 100;
};

TEST_F(LoginThrottleTest, FiveFailuresLockTheAccountWithoutCheckingFurtherPasswords) {
    FailTimes(5, "alice");
    const Outcome locked = Attempt("alice", "alice-pw");
    EXPECT_TRUE(AsksToWait(locked, 1)) << locked.Error;
    EXPECT_EQ(Attempt("carol", "carol-pw").Error, "") << "other accounts from the same address go on";

    clock.Time += 61s;
    EXPECT_EQ(Attempt("alice", "alice-pw").Error, "");
}

TEST_F(LoginThrottleTest, EachFurtherLockWithinTheWindowLastsTwiceAsLong) {
    FailTimes(5, "alice");
    clock.Time += 61s;
    FailTimes(1, "alice");
    // The sixth failure locks for two minutes: after 61 s there are 59 s left, told as 1 minute,
    // and after 121 s the login works.
    clock.Time += 61s;
    EXPECT_TRUE(AsksToWait(Attempt("alice", "alice-pw"), 1));
    clock.Time += 60s;
    EXPECT_EQ(Attempt("alice", "alice-pw").Error, "");
}

TEST_F(LoginThrottleTest, ASuccessStartsTheAccountsCountAfresh) {
    FailTimes(4, "alice");
    ASSERT_EQ(Attempt("alice", "alice-pw").Error, "");
    FailTimes(4, "alice");
    const Outcome fifth = Attempt("alice", "guess");
    EXPECT_TRUE(fifth.Checked);
    EXPECT_EQ(fifth.Error, Wrong);
}

TEST_F(LoginThrottleTest, FailuresOlderThanTenMinutesNoLongerCount) {
    FailTimes(4, "alice");
    // Were the first four still counted, the next failure would be the fifth and lock the account.
    clock.Time += 10min;
    FailTimes(4, "alice");
    EXPECT_TRUE(Attempt("alice", "alice-pw").Checked);
}

TEST_F(LoginThrottleTest, TwentyFailuresFromOneAddressLockThatAddressOnly) {
    for (int i = 0; i < 20; ++i) {
        // A different login each time keeps every account at one failure, so only the address
        // reaches its limit.
        ASSERT_EQ(Attempt("nobody" + std::to_string(i), "guess").Error, Wrong);
    }
    EXPECT_TRUE(AsksToWait(Attempt("carol", "carol-pw"), 1));
    EXPECT_EQ(Attempt("carol", "carol-pw", "10.0.0.2").Error, "");
}

TEST_F(LoginThrottleTest, AWrongDigitCodeCountsAsAFailure) {
    for (int i = 0; i < 5; ++i) {
        const ConnectionId connection = 50 + static_cast<ConnectionId>(i);
        ConnectFrom(connection, "10.0.0.1");
        Send(connection, AuthText("bob", "bob-pw", "0000"));
        slowWork.FinishAll();
        ASSERT_EQ(TextOf(link.TakeOne(connection), "err"), "wrong digit code");
    }
    // Even the right password and code are refused unchecked now.
    ConnectFrom(60, "10.0.0.1");
    Send(60, AuthText("bob", "bob-pw", "4321"));
    EXPECT_EQ(slowWork.Pending(), 0u);
    EXPECT_EQ(TextOf(link.TakeOne(60), "r"), "0");
}

} // namespace
} // namespace TuvraServer
