#include "core/controller/ControllerTestSupport.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/BattleRequests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ControllerTest {
namespace {

using testing::ElementsAre;
using namespace TuvraClient::Network::Requests;

TEST(AppControllerStartTest, InitializeConnectsShowsLoginPlacesShipsAndSetsSummer) {
    ControllerHarness h;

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
    Base::AppController bare(*h.Session, h.Settings, h.Input, h.LocalPlayer, h.Logger, h.NetworkPlayers,
                             h.Clock);
    EXPECT_THROW(bare.Initialize(), std::logic_error);
}

TEST(AppControllerLoginTest, TheLoginButtonSendsTheAuthRequestOnlyOnceTheConnectionIsOpen) {
    ControllerHarness h;
    h.LoginInit.Raise("ann", "secret", "1234");
    EXPECT_TRUE(h.Sent().empty()) << "before the connection opens nobody listens to the login button";

    h.Open();
    h.LoginInit.Raise("ann", "secret", "1234");

    AuthRequest expected;
    expected.login = "ann";
    expected.pwd = "secret";
    expected.digpwd = "1234";
    expected.client = "android";
    expected.version = "0.1057";
    EXPECT_THAT(h.Sent(), ElementsAre(expected.ToString()));
}

TEST(AppControllerLoginTest, EveryOpenAddsTheLoginHandlerOnceMore) {
    ControllerHarness h;
    h.Open();
    h.Open();
    h.LoginInit.Raise("ann", "secret", "");
    EXPECT_EQ(h.Sent().size(), 2u);
}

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
    h.Receive(R"({"a":"auth","r":"0","err":")" + GetParam().Err + R"("})");

    EXPECT_THAT(h.Popup.Shown, ElementsAre(GetParam().Err));
    ASSERT_EQ(h.Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(h.Dialogs.Last()->Text, GetParam().Text);
    EXPECT_THAT(h.Dialogs.Last()->Labels(), ElementsAre(GetParam().Button));
    EXPECT_EQ(h.State(), &h.States.States.Paused);
    EXPECT_TRUE(h.Sent().empty());
    EXPECT_TRUE(h.Controller->PlayerUid().empty());
}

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

    EXPECT_TRUE(h.Dialogs.Last()->Disposed);
    EXPECT_EQ(h.State(), &h.States.States.Login);
    EXPECT_TRUE(h.States[FsmTest::View::Login].IsShown());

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

constexpr const char* Info = R"("info":{"rc":3,"sex":"m","acclvl":1})";
constexpr const char* Walk = R"("walk":["15","4"])";
constexpr const char* Pos = R"("pos":["0","1","2","3"])";

std::string Answer(const std::string& info, const std::string& walk, const std::string& pos) {
    std::string text = R"({"a":"auth","r":"1","uid":"42")";
    for (const auto* part : {&info, &walk, &pos}) {
        if (!part->empty()) {
            text += "," + *part;
        }
    }
    return text + "}";
}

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
