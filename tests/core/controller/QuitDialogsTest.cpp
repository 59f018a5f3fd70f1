/*
 * Checks the two dialogs that can end the program: the exit question raised by the back key, and
 * the connection error shown when a send fails. For the first, a key press goes through a real
 * StandaloneInputManager, whose event the fixture forwards to the controller; the controller then
 * pauses the game and opens the dialog. For the second, the socket is made to fail and a login is
 * attempted. Dialog buttons are pressed by their label, and H.Quit counts the requests to quit.
 */
#include "core/controller/ControllerTestSupport.h"
#include "core/input/StandaloneInputManager.h"
#include "network/requests/AccountRequests.h"
#include "platform/input/InputState.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ControllerTest {
namespace {

using testing::ElementsAre;
using TuvraClient::Base::AppFSM::AppStates;
using TuvraClient::Base::AppFSM::IAppState;
using namespace TuvraClient::Network::Requests;

// The exit question comes from the back key, which the real input source raises only where the player
// plays; the controller listens to that source here.
class AppControllerExitQuestionTest : public testing::Test {
protected:
    // The scoped subscription has to be stored, since it lasts as long as the object returned. As
    // the last member, _escapes is destroyed first, before the Source it listens to and the H its
    // callback uses.
    AppControllerExitQuestionTest() {
        _escapes = Source.EscapePressed.SubscribeScoped([this] { H.Controller->OnEscapePressed(); });
    }

    void PressEscape() {
        _clock.BeginFrame(0.1f);
        Input.BeginFrame();
        // The key goes down after Input.BeginFrame and before Source.Tick, so the tick sees it as
        // a press of the current frame.
        Input.KeyDown(Platform::Input::Key::Escape);
        Source.Tick();
    }

    ControllerHarness H;
    Platform::Input::InputState Input;
    // Source is built from the states in H and from Input, so it must be declared after both.
    Base::StandaloneInputManager Source{H.States.Fsm, H.States.States.Gameplay, H.States.States.Battle, Input,
                                        nullptr};

private:
    Platform::Scene::Clock _clock;
    Platform::Event<>::Subscription _escapes;
};

using StatePick = std::function<IAppState&(AppStates&)>;

// State is a function and not a reference because the parameters are built before a test's
// harness, and with it the states, exists.
struct ExitCase {
    std::string Name;
    StatePick State;
    bool Asks;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AppControllerExitStatesTest : public AppControllerExitQuestionTest,
                                    public testing::WithParamInterface<ExitCase> {};

TEST_P(AppControllerExitStatesTest, AsksOnlyInGameplayAndBattleAndCloseReturnsThere) {
    IAppState& state = GetParam().State(H.States.States);
    H.States.Fsm.ChangeState(state);
    PressEscape();

    // In a state that does not ask, the key must leave no trace: no dialog and no change of state.
    if (!GetParam().Asks) {
        EXPECT_TRUE(H.Dialogs.Dialogs.empty());
        EXPECT_EQ(H.State(), &state);
        return;
    }
    ASSERT_EQ(H.Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(H.Dialogs.Last()->Text, "Exit?");
    EXPECT_THAT(H.Dialogs.Last()->Labels(), ElementsAre("Yes", "Close"));
    EXPECT_EQ(H.State(), &H.States.States.Paused);

    // Closing goes back to the state the question interrupted, so a battle resumes as a battle and
    // not as plain gameplay.
    H.Dialogs.Last()->Press("Close");
    EXPECT_EQ(H.State(), &state);
    EXPECT_TRUE(H.Dialogs.Last()->Disposed);
    EXPECT_EQ(H.Quit.Quits, 0);
}

// The Paused case also covers a second press while the question is open, since asking puts the
// game in that state. The explicit return type matters: without it the lambdas would return a
// state by value, not the harness's own object.
INSTANTIATE_TEST_SUITE_P(
    , AppControllerExitStatesTest,
    testing::Values(ExitCase{"Gameplay", [](AppStates& s) -> IAppState& { return s.Gameplay; }, true},
                    ExitCase{"Battle", [](AppStates& s) -> IAppState& { return s.Battle; }, true},
                    ExitCase{"Login", [](AppStates& s) -> IAppState& { return s.Login; }, false},
                    ExitCase{"Bag", [](AppStates& s) -> IAppState& { return s.Bag; }, false},
                    ExitCase{"Paused", [](AppStates& s) -> IAppState& { return s.Paused; }, false}),
    [](const auto& info) { return info.param.Name; });

TEST_F(AppControllerExitQuestionTest, YesLogsOutAndQuits) {
    H.EnterWorld("42");
    PressEscape();
    H.Dialogs.Last()->Press("Yes");
    // The logout must go out as the single message, along with exactly one quit.
    EXPECT_THAT(H.Sent(), ElementsAre(LogoutRequest{}.ToString()));
    EXPECT_EQ(H.Quit.Quits, 1);
}

TEST(AppControllerConnectionLostTest, AFailedSendShowsItsOwnTextWithAQuitButton) {
    ControllerHarness h;
    h.LoginInit.Raise("ann", "pw", "");
    h.Open();
    // Sends start failing after the first login and the opening, so the second login is the one
    // that fails and one dialog results.
    h.Socket().FailSends = true;
    h.LoginInit.Raise("ann", "pw", "");

    EXPECT_EQ(h.State(), &h.States.States.ConnectionError);
    ASSERT_EQ(h.Dialogs.Dialogs.size(), 1u);
    EXPECT_THAT(h.Dialogs.Last()->Text, testing::Eq(Platform::Net::WebSocketError::SendFailed));
    EXPECT_THAT(h.Dialogs.Last()->Labels(), ElementsAre("Quit"));

    h.Dialogs.Last()->Press("Quit");
    EXPECT_EQ(h.Quit.Quits, 1);
}

TEST(AppControllerConnectionLostTest, EveryFailedSendShowsANewDialog) {
    ControllerHarness h;
    h.Open();
    // A socket that is no longer open gives a different text, NotOpen, from one whose send fails.
    h.Socket().CurrentState = Platform::Net::WebSocketState::Closed;
    h.LoginInit.Raise("ann", "pw", "");
    h.LoginInit.Raise("ann", "pw", "");
    ASSERT_EQ(h.Dialogs.Dialogs.size(), 2u);
    EXPECT_EQ(h.Dialogs.Last()->Text, Platform::Net::WebSocketError::NotOpen);
    // The second dialog is added to the first and does not replace it.
    EXPECT_FALSE(h.Dialogs.Dialogs[0]->Disposed);
    EXPECT_EQ(h.State(), &h.States.States.ConnectionError);
}

} // namespace
} // namespace ControllerTest
