/*
 * Follows the controller from start-up through login: connecting, sending the auth request, and
 * handling answers that succeed, fail or cannot be used. The login button is simulated by raising
 * LoginInit, the server by Receive, and the connection by Open or by setting the socket state. A
 * usable answer leads to Gameplay and sets the player uid. A refused or unusable one pauses the
 * game behind a dialog and leaves the uid empty, and closing that dialog returns to the login
 * screen.
 */
#include "core/controller/ControllerTestSupport.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/BattleRequests.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ControllerTest {
namespace {

using testing::ElementsAre;
using namespace TuvraClient::Network::Requests;

TEST(AppControllerStartTest, InitializeConnectsShowsLoginPlacesShipsAndSetsSummer) {
    ControllerHarness h;

    // The harness initialises its controller while it is built, so the effects can be checked
    // without a further call.
    EXPECT_EQ(h.Socket().Connects, 1);
    EXPECT_EQ(h.State(), &h.States.States.Login);
    ASSERT_EQ(h.Sailing.Ships.size(), 2u);
    EXPECT_EQ(h.Sailing.Ships[0].Id, 1);
    EXPECT_EQ(h.Sailing.Ships[0].Position, Platform::Scene::Vector3(-490.0f, 0.0f, -395.0f));
    EXPECT_EQ(h.Sailing.Ships[1].Id, 2);
    EXPECT_EQ(h.Sailing.Ships[1].Position, Platform::Scene::Vector3(-493.0f, 0.0f, -447.0f));
    EXPECT_FLOAT_EQ(h.Sailing.Ships[1].Angle, 90.0f);
    EXPECT_TRUE(h.ScreenSleep.KeptOn);
    EXPECT_EQ(h.Seasons.CurrentSeason(), Environment::Weather::SeasonType::Summer);
}

TEST(AppControllerStartTest, InitializeWithoutCollaboratorsIsRefused) {
    ControllerHarness h;
    // This second controller gets just its constructor arguments, none of the other collaborators,
    // so Initialize has to throw rather than start half connected.
    Base::AppController bare(*h.Session, h.Settings, h.Input, h.LocalPlayer, h.Logger, h.NetworkPlayers,
                             h.Clock);
    EXPECT_THROW(bare.Initialize(), std::logic_error);
}

// Builds the request the controller is expected to send. Client and version do not come from the
// login button but from the code under test, so a change to either there has to be repeated here.
AuthRequest AuthOf(const std::string& login, const std::string& password, const std::string& code) {
    AuthRequest request;
    request.login = login;
    request.pwd = password;
    request.digpwd = code;
    request.client = "android";
    request.version = "0.1057";
    return request;
}

TEST(AppControllerLoginTest, TheLoginButtonSendsTheAuthRequestAtOnceWhenTheConnectionIsOpen) {
    ControllerHarness h;
    h.Open();
    // No frame runs between the press and the check, so an open connection must send within the
    // event itself.
    h.LoginInit.Raise("ann", "secret", "1234");
    EXPECT_THAT(h.Sent(), ElementsAre(AuthOf("ann", "secret", "1234").ToString()));
}

// The player may press the button before the connection has opened (the server is slow to answer on a
// busy machine): the press is kept and answered once the connection is open or has ended.
struct EarlyLoginCase {
    std::string Name;
    // Between the presses (made while connecting) and the next frame.
    std::function<void(ControllerHarness&)> ThenTheConnection;
    // The complete list of sent messages, so a press that goes out twice or an outdated one fails
    // the case as well.
    std::vector<std::string> Sent;
    bool ConnectionLost = false;
};

class AppControllerEarlyLoginTest : public testing::TestWithParam<EarlyLoginCase> {};

TEST_P(AppControllerEarlyLoginTest, TheLastPressGoesOutOnceTheConnectionIsNoLongerOpening) {
    ControllerHarness h;
    // Two presses while connecting: the one with the typo must be replaced, not queued ahead of
    // the second.
    h.LoginInit.Raise("ann", "typo", "");
    h.LoginInit.Raise("ann", "secret", "1234");
    h.Frame(0.1f);
    EXPECT_TRUE(h.Sent().empty()) << "nothing can go out while the connection opens";
    EXPECT_TRUE(h.Dialogs.Dialogs.empty());

    GetParam().ThenTheConnection(h);
    // The first frame after the change may send the kept press; the second one shows that it is
    // not sent again.
    h.Frame(0.1f);
    h.Frame(0.1f);

    EXPECT_EQ(h.Sent(), GetParam().Sent);
    // Comparing both sides as booleans also checks that the cases which open do not end in the
    // error state.
    EXPECT_EQ(h.State() == &h.States.States.ConnectionError, GetParam().ConnectionLost);
}

INSTANTIATE_TEST_SUITE_P(, AppControllerEarlyLoginTest,
                         testing::Values(EarlyLoginCase{"Opens",
                                                        [](ControllerHarness& h) { h.Open(); },
                                                        {AuthOf("ann", "secret", "1234").ToString()}},
                                         EarlyLoginCase{"OpensAndThePlayerPressesAgain",
                                                        [](ControllerHarness& h) {
                                                            h.Open();
                                                            // This press comes after opening but before the next
                                                            // frame, while the earlier one may still be kept.
                                                            // Only bob's request may go out, so a direct send
                                                            // has to discard the kept press.
                                                            h.LoginInit.Raise("bob", "other", "");
                                                        },
                                                        {AuthOf("bob", "other", "").ToString()}},
                                         EarlyLoginCase{"EndsWithoutOpening",
                                                        [](ControllerHarness& h) {
                                                            // The socket goes to Closed without having been
                                                            // open. The kept press can no longer be sent, and
                                                            // the controller has to show the lost connection
                                                            // instead of waiting on.
                                                            h.Socket().CurrentState =
                                                                Platform::Net::WebSocketState::Closed;
                                                        },
                                                        {},
                                                        true}),
                         [](const auto& info) { return info.param.Name; });

// Extra is pasted into the auth answer as raw JSON, so a non-empty value has to begin with a
// comma.
struct BattleCase {
    std::string Name;
    std::string Extra;
    std::vector<std::string> Sent;
};

class AppControllerAuthBattleTest : public testing::TestWithParam<BattleCase> {};

TEST_P(AppControllerAuthBattleTest, SendsTheRoomRequestFirstAndTheBattleStatusLast) {
    ControllerHarness h;
    h.Open();
    h.Receive(ControllerHarness::AuthAnswer("42", 1, GetParam().Extra));

    // The order is part of the check: with "bid" 777 the room request comes first and the status
    // request for 777 second. Without a battle the room request stands alone.
    EXPECT_EQ(h.Sent(), GetParam().Sent);
    EXPECT_EQ(h.State(), &h.States.States.Gameplay);
    EXPECT_EQ(h.Controller->PlayerUid(), "42");
    EXPECT_TRUE(h.Dialogs.Dialogs.empty());
}

BattleStatusRequest StatusOf(const std::string& bid) {
    BattleStatusRequest request;
    request.bid = bid;
    return request;
}

INSTANTIATE_TEST_SUITE_P(, AppControllerAuthBattleTest,
                         testing::Values(BattleCase{"NoBattle", "", {SetRoomRequest{}.ToString()}},
                                         BattleCase{
                                             "InBattle",
                                             R"(,"bid":"777")",
                                             {SetRoomRequest{}.ToString(), StatusOf("777").ToString()}}),
                         [](const auto& info) { return info.param.Name; });

// Err is the server's text, shown unchanged in the popup. Text and Button describe the dialog,
// whose wording the client chooses itself.
struct FailedLoginCase {
    std::string Name;
    std::string Err;
    std::string Text;
    std::string Button;
};

class AppControllerFailedLoginTest : public testing::TestWithParam<FailedLoginCase> {};

TEST_P(AppControllerFailedLoginTest, ShowsTheStripAndOneDialogWhileTheGameWaits) {
    ControllerHarness h;
    h.Open();
    // Err goes into the JSON without escaping, so a case must not contain quotes or backslashes.
    h.Receive(R"({"a":"auth","r":"0","err":")" + GetParam().Err + R"("})");

    EXPECT_THAT(h.Popup.Shown, ElementsAre(GetParam().Err));
    ASSERT_EQ(h.Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(h.Dialogs.Last()->Text, GetParam().Text);
    EXPECT_THAT(h.Dialogs.Last()->Labels(), ElementsAre(GetParam().Button));
    EXPECT_EQ(h.State(), &h.States.States.Paused);
    EXPECT_TRUE(h.Sent().empty());
    EXPECT_TRUE(h.Controller->PlayerUid().empty());
}

// The outdated-version dialog needs an exact match. "user not found " with a trailing space counts
// as an ordinary failure and gets "Wrong login." with a Close button instead of Quit.
INSTANTIATE_TEST_SUITE_P(
    , AppControllerFailedLoginTest,
    testing::Values(FailedLoginCase{"UserNotFound", "user not found",
                                    "Outdated version of the application, install the latest version.",
                                    "Quit"},
                    FailedLoginCase{"AnyOtherError", "wrong password", "Wrong login.", "Close"},
                    FailedLoginCase{"AlmostUserNotFound", "user not found ", "Wrong login.", "Close"}),
    [](const auto& info) { return info.param.Name; });

TEST(AppControllerLoginDialogTest, QuitOnTheOutdatedDialogQuits) {
    ControllerHarness h;
    h.Receive(R"({"a":"auth","r":"0","err":"user not found"})");
    ASSERT_TRUE(h.Dialogs.Last()->Press("Quit"));
    EXPECT_EQ(h.Quit.Quits, 1);
}

TEST(AppControllerLoginDialogTest, CloseClosesTheDialogAndAllowsANewAttempt) {
    ControllerHarness h;
    h.Open();
    h.Receive(R"({"a":"auth","r":"0","err":"wrong password"})");
    ASSERT_TRUE(h.Dialogs.Last()->Press("Close"));

    // Last still returns the dialog after it was closed, which is what makes its Disposed flag
    // readable here.
    EXPECT_TRUE(h.Dialogs.Last()->Disposed);
    EXPECT_EQ(h.State(), &h.States.States.Login);
    EXPECT_TRUE(h.States[FsmTest::View::Login].IsShown());

    // The second attempt runs on the same controller and connection, so nothing left from the
    // failure may block it.
    h.LoginInit.Raise("ann", "right", "");
    h.Receive(ControllerHarness::AuthAnswer("42"));
    EXPECT_EQ(h.State(), &h.States.States.Gameplay);
}

// A successful answer the client cannot use leaves the player logged out, like a wrong login.
struct MalformedCase {
    std::string Name;
    std::string Answer;
};

class AppControllerMalformedAuthTest : public testing::TestWithParam<MalformedCase> {};

// The server reports success in these cases, so it is the reading of the answer that has to reject
// it. No room request may have gone out by then, and the uid must not have been kept from the
// partly valid data.
TEST_P(AppControllerMalformedAuthTest, IsAWrongLoginAndSendsNothing) {
    ControllerHarness h;
    h.Open();
    h.Receive(GetParam().Answer);

    ASSERT_EQ(h.Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(h.Dialogs.Last()->Text, "Wrong login.");
    EXPECT_EQ(h.State(), &h.States.States.Paused);
    EXPECT_TRUE(h.Sent().empty());
    EXPECT_TRUE(h.Controller->PlayerUid().empty());

    h.Dialogs.Last()->Press("Close");
    EXPECT_EQ(h.State(), &h.States.States.Login);
}

// Valid parts of an answer. Each case below replaces or omits one of the three, so the rejection
// can be put down to that part.
constexpr const char* Info = R"("info":{"rc":3,"sex":"m","acclvl":1})";
constexpr const char* Walk = R"("walk":["15","4"])";
constexpr const char* Pos = R"("pos":["0","1","2","3"])";

// Joins the parts into a successful auth answer. An empty part is left out together with its
// comma, so omitting info gives
// {"a":"auth","r":"1","uid":"42","walk":["15","4"],"pos":["0","1","2","3"]}, which is still valid
// JSON.
std::string Answer(const std::string& info, const std::string& walk, const std::string& pos) {
    std::string text = R"({"a":"auth","r":"1","uid":"42")";
    for (const auto* part : {&info, &walk, &pos}) {
        if (!part->empty()) {
            text += "," + *part;
        }
    }
    return text + "}";
}

// Too few entries count as much as missing ones. "1,5" fails because a comma is no decimal sign
// here, and "0.5" fails as the map id although it would be a valid coordinate.
INSTANTIATE_TEST_SUITE_P(
    , AppControllerMalformedAuthTest,
    testing::Values(MalformedCase{"NoInfo", Answer("", Walk, Pos)},
                    MalformedCase{"NoWalk", Answer(Info, "", Pos)},
                    MalformedCase{"OneWalkEntry", Answer(Info, R"("walk":["15"])", Pos)},
                    MalformedCase{"NoPos", Answer(Info, Walk, "")},
                    MalformedCase{"ThreePosEntries", Answer(Info, Walk, R"("pos":["0","1","2"])")},
                    MalformedCase{"CommaDecimal", Answer(Info, Walk, R"("pos":["0","1,5","2","3"])")},
                    MalformedCase{"MapNotAnInteger", Answer(Info, Walk, R"("pos":["0.5","1","2","3"])")},
                    MalformedCase{"WalkNotANumber", Answer(Info, R"("walk":["fast","4"])", Pos)},
                    MalformedCase{"RaceNotANumber", Answer(R"("info":{"rc":{}})", Walk, Pos)}),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace ControllerTest
