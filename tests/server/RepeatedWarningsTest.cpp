/*
 * Checks how repeated warnings are held back and later written as a count, using a clock the tests
 * move by hand. Each Warn either reaches the lines vector through the callback or is counted under
 * its connection and kind, until a later Warn or a Forget writes the count.
 */
#include "server/game/RepeatedWarnings.h"

#include "server/ServerTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using namespace std::chrono_literals;

class RepeatedWarningsTest : public ::testing::Test {
protected:
    Testing::FixedClock clock;
    std::vector<std::string> lines;
    // Declared after clock and lines, because members are built in that order and this one uses
    // both.
    RepeatedWarnings warnings{clock, [this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(RepeatedWarningsTest, RepeatsWithinAMinuteAreCountedAndWrittenWithTheNextOne) {
    for (int i = 0; i < 10; ++i) {
        warnings.Warn(1, "not JSON", "bad " + std::to_string(i));
        clock.Time += 5s;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"bad 0"}));

    // The loop left the clock at 50 s, so this is 65 s after "bad 0", and "bad 1" to "bad 9" are
    // the 9 held back.
    clock.Time += 15s;
    warnings.Warn(1, "not JSON", "bad 10");
    EXPECT_EQ(lines, (std::vector<std::string>{"bad 0", "bad 10 ... and 9 more in the last minute"}));

    clock.Time += 61s;
    warnings.Warn(1, "not JSON", "bad 11");
    EXPECT_EQ(lines.back(), "bad 11") << "nothing was held back in the minute before";
}

TEST_F(RepeatedWarningsTest, KindsAndConnectionsAreCountedApart) {
    warnings.Warn(1, "not JSON", "a");
    warnings.Warn(1, "unknown command", "b");
    warnings.Warn(2, "not JSON", "c");
    warnings.Warn(1, "not JSON", "d");
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RepeatedWarningsTest, AConnectionThatGoesHasItsCountWritten) {
    warnings.Warn(1, "not JSON", "a");
    warnings.Warn(1, "not JSON", "b");
    warnings.Warn(1, "not JSON", "c");
    warnings.Warn(1, "unknown command", "x");
    warnings.Warn(2, "not JSON", "other");
    warnings.Warn(2, "not JSON", "other again");
    lines.clear();

    // Only "b" and "c" were held back for connection 1; "x" was written at once and leaves no
    // count.
    warnings.Forget(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"c ... and 2 more in the last minute"}));
    warnings.Forget(1);
    EXPECT_EQ(lines.size(), 1u);
    warnings.Warn(1, "not JSON", "new");
    EXPECT_EQ(lines.back(), "new") << "a new connection with the same id starts afresh";
}

} // namespace
} // namespace TuvraServer
