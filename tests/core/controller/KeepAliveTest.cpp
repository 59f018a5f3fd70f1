/*
 * Drives the controller's keep-alive with a fake clock, frame by frame, and checks when pings go
 * out and when the connection counts as lost. Run advances the time, PingsSent counts the exact
 * ping text among the sent messages, and a test hands in Pong when the server is meant to answer.
 * Time builds up across Run calls within a test, so the seconds have to be added up.
 */
#include "core/controller/ControllerTestSupport.h"
#include "network/requests/AccountRequests.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ControllerTest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TuvraClient::Network::Requests::PingRequest;

const std::string Ping = PingRequest{}.ToString();
constexpr const char* Pong = R"({"a":"ping","r":"1"})";

class AppControllerKeepAliveTest : public testing::Test {
protected:
    AppControllerKeepAliveTest() { H.EnterWorld("42"); }

    // Frames of `step` seconds until `seconds` more have passed.
    void Run(double seconds, float step = 0.5f) {
        const double end = H.Clock.Time() + seconds;
        // The small slack absorbs rounding, so that the last full step is not lost. A remainder
        // shorter than a step is not run: Run(20.0) makes 40 frames of half a second.
        while (H.Clock.Time() + step <= end + 1e-6) {
            H.Frame(step);
        }
    }
    long PingsSent() const {
        const auto sent = H.Sent();
        return std::count(sent.begin(), sent.end(), Ping);
    }

    ControllerHarness H;
};

TEST_F(AppControllerKeepAliveTest, TheFirstPingGoesOutOnceTwentySecondsHavePassed) {
    // At exactly 20.0 seconds nothing is sent yet; the frame that reaches 20.5 is the first one
    // past the limit.
    Run(20.0);
    EXPECT_EQ(PingsSent(), 0);
    Run(0.5);
    EXPECT_THAT(H.Sent(), ElementsAre(Ping));
}

TEST_F(AppControllerKeepAliveTest, AnAnsweredPingIsFollowedByTheNextEveryTwentySeconds) {
    for (int round = 1; round <= 5; ++round) {
        Run(20.5);
        EXPECT_EQ(PingsSent(), round) << "round " << round;
        H.Receive(Pong);
    }
    EXPECT_TRUE(H.Dialogs.Dialogs.empty());
    EXPECT_EQ(H.State(), &H.States.States.Gameplay);
}

TEST_F(AppControllerKeepAliveTest, OnlyOnePingWaitsForItsAnswer) {
    // Long enough for the first ping at 20.5, yet short of the 30 seconds that would end the
    // connection.
    Run(29.5);
    EXPECT_EQ(PingsSent(), 1);
}

TEST_F(AppControllerKeepAliveTest, ThirtySecondsWithoutAnAnswerLoseTheConnectionEvenWithAPingWaiting) {
    Run(20.5);
    H.Receive(Pong);
    // The first ping and its answer fall at 20.5, the second ping at 41.0. Ten more seconds lead
    // to 51.0, which is 30.5 after the last answer, so the waiting ping does not extend the limit.
    Run(20.5);
    ASSERT_EQ(PingsSent(), 2) << "the second ping waits for its answer";
    EXPECT_TRUE(H.Dialogs.Dialogs.empty());

    Run(10.0);
    EXPECT_EQ(H.State(), &H.States.States.ConnectionError);
    ASSERT_EQ(H.Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(H.Dialogs.Last()->Text, "Connection lost.");
    EXPECT_THAT(H.Dialogs.Last()->Labels(), ElementsAre("Quit"));
    EXPECT_THAT(H.Logger.Lines, testing::Contains("Connection lost."));
}

TEST_F(AppControllerKeepAliveTest, NothingHappensOnceTheConnectionIsLost) {
    Run(31.0);
    ASSERT_EQ(H.State(), &H.States.States.ConnectionError);
    H.ClearSent();
    Run(120.0);
    EXPECT_THAT(H.Sent(), IsEmpty());
    EXPECT_EQ(H.Dialogs.Dialogs.size(), 1u);
}

TEST_F(AppControllerKeepAliveTest, AFailedPingShowsOneDialogWithTheFailure) {
    // The ping due at 20.5 fails, and the run goes on past 30 seconds to show that no second
    // dialog follows for the silent connection.
    H.Socket().FailSends = true;
    Run(31.0);
    ASSERT_EQ(H.Dialogs.Dialogs.size(), 1u);
    EXPECT_THAT(H.Dialogs.Last()->Text, testing::Eq(Platform::Net::WebSocketError::SendFailed));
}

} // namespace
} // namespace ControllerTest
