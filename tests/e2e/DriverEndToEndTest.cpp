// The client program itself, driven by scripts the way a person drives it, against the real server.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace TuvraTests {
namespace {

using testing::HasSubstr;
using testing::Not;

// Secrets distinctive enough that finding them anywhere can only mean a leak.
const TestAccount Hero{"hero", "Zx9-secret-Qw", "864297"};
const TestAccount Mage{"mage", "mage123", ""};

// Every file the client wrote, its outputs and its script aside (the script holds what was typed).
std::string EverythingTheClientLeft(const ClientRun& run) {
    std::string all = run.Errors;
    for (const auto& line : run.States) {
        all += line;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.Folder / "data")) {
        if (entry.is_regular_file()) {
            all += ReadAll(entry.path());
        }
    }
    return all;
}

const std::string LogInAsHero = "until LoginState 10\n"
                                "type LoginPanel/LoginInput hero\n"
                                "type LoginPanel/PasswordInput Zx9-secret-Qw\n"
                                "click LoginPanel/Keys/8\nclick LoginPanel/Keys/6\nclick LoginPanel/Keys/4\n"
                                "click LoginPanel/Keys/2\nclick LoginPanel/Keys/9\nclick LoginPanel/Keys/7\n"
                                "click LoginPanel/LoginButton\n"
                                "until GameplayState 20\n";

ServerProcess::Options Accounts() {
    ServerProcess::Options options;
    options.Accounts = {Hero, Mage};
    return options;
}

TEST(DriverEndToEndTest, AScriptLogsInOnTheKeypadEntersTheWorldAndSeesTheOtherPlayer) {
    ServerProcess server(Accounts());
    TestClient mage(server);
    ASSERT_TRUE(mage.Connect());
    const std::string mageUid = mage.LoginAs(Mage.Login, Mage.Password);

    // The list arrives only after the "room" answer, so seeing the other player proves both. Building the
    // world around the player takes a long frame on a loaded machine: a few frames and seconds for the
    // list to follow.
    const ClientRun run = RunScript(server, LogInAsHero + "frames 10\nwait 3\nstate\n", {.Fast = false});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 1u);
    EXPECT_THAT(run.States[0], HasSubstr(R"("state":"GameplayState","prev":"LoginState")"));
    EXPECT_THAT(run.States[0], HasSubstr(R"("LoginPanel":false)"));
    EXPECT_THAT(run.States[0], Not(HasSubstr(R"("player":{"uid":"")")));
    EXPECT_THAT(run.States[0], HasSubstr(R"("remotePlayers":[{"uid":")" + mageUid + R"(","name":"mage")"));
    const std::string everything = EverythingTheClientLeft(run);
    EXPECT_THAT(everything, Not(HasSubstr(Hero.Password))) << "the password leaked";
    EXPECT_THAT(everything, Not(HasSubstr(Hero.Digits))) << "the digit code leaked";
}

TEST(DriverEndToEndTest, FromTheLauncherPlayLoadsTheGameSceneWhichLogsIn) {
    ServerProcess server(Accounts());
    const ClientRun run = RunScript(
        server,
        "state\nclick LauncherMenu/Toggle3DMode\nclick LauncherMenu/PlayButton\n" + LogInAsHero + "state\n",
        {.Arguments = {"--launcher"}});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 2u);
    EXPECT_THAT(run.States[0], HasSubstr(R"({"scene":0,"state":null)"));
    EXPECT_THAT(run.States[1], HasSubstr(R"({"scene":1,"state":"GameplayState")"));
    EXPECT_THAT(ReadAll(run.Folder / "data" / "settings.json"), HasSubstr(R"({\"BattleType\":1})"))
        << "the launcher's choice is stored";
}

bool IsPng(const std::filesystem::path& file) {
    return ReadAll(file).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// The same road in a real window, drawn offscreen so no display is needed: the launcher, play, the login
// panel, the keypad, the world; a screenshot of each step.
TEST(DriverEndToEndTest, AWindowedRunGoesFromTheLauncherIntoTheWorld) {
    ServerProcess server(Accounts());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string folder = (server.DataDir().parent_path() / "").string();
    const ClientRun run = RunScript(server,
                                    "frames 3\nscreenshot " + folder +
                                        "launcher.png\n"
                                        "click LauncherMenu/PlayButton\n" +
                                        LogInAsHero + "frames 3\nscreenshot " + folder + "world.png\nstate\n",
                                    {.Windowed = true});
    if (run.Errors.find("no window (") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine";
    }
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 1u);
    EXPECT_THAT(run.States[0], HasSubstr(R"({"scene":1,"state":"GameplayState")"));
    EXPECT_TRUE(IsPng(folder + "launcher.png"));
    EXPECT_TRUE(IsPng(folder + "world.png"));
}

// F12 in the world saves the frame into the data folder and says where; F11 makes the window fullscreen,
// which the window's placement keeps for the next run.
TEST(DriverEndToEndTest, TheWindowsOwnKeysTakeAScreenshotAndSwitchToFullscreen) {
    ServerProcess server(Accounts());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const ClientRun run = RunScript(server,
                                    "frames 3\nclick LauncherMenu/PlayButton\n" + LogInAsHero +
                                        "windowkey f12\nframes 3\nstate\nwindowkey f11\nframes 5\n",
                                    {.Windowed = true});
    if (run.Errors.find("no window (") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine";
    }
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 1u);
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(run.Folder / "data" / "screenshots")) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(IsPng(shots[0].string()));
    EXPECT_THAT(run.States[0], HasSubstr("Снимок экрана сохранён: " + shots[0].string()));
    EXPECT_THAT(ReadAll(run.Folder / "data" / "window.json"), HasSubstr(R"("fullscreen":true)"));
}

TEST(DriverEndToEndTest, AWrongPasswordShowsTheDialogAndCloseReturnsToTheLoginPanel) {
    ServerProcess server(Accounts());
    const ClientRun run = RunScript(server, "until LoginState 10\n"
                                            "type LoginPanel/LoginInput hero\n"
                                            "type LoginPanel/PasswordInput not-it\n"
                                            "click LoginPanel/LoginButton\n"
                                            "until PausedState 20\n"
                                            "state\n"
                                            "click Dialog/Close\n"
                                            "expect LoginState\n"
                                            "state\n");
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 2u);
    EXPECT_THAT(run.States[0], HasSubstr(R"("dialogs":[{"text":"Wrong login.","buttons":["Close"]}])"));
    EXPECT_THAT(run.States[0], HasSubstr(R"("popup":{"shown":true,"text":"wrong login or password"})"));
    EXPECT_THAT(run.States[1], HasSubstr(R"("state":"LoginState","prev":"PausedState")"));
    EXPECT_THAT(run.States[1], HasSubstr(R"("dialogs":[])"));
    EXPECT_THAT(run.States[1], HasSubstr(R"("LoginPanel":true)"));
}

// The server is frozen until the client has pressed the login button, so the press lands while the
// connection is still opening (as on a loaded machine): the login goes out once it opens.
TEST(DriverEndToEndTest, ALoginPressedWhileTheConnectionOpensLogsInOnceItIsOpen) {
    ServerProcess server(Accounts());
    server.Pause();
    const ClientRun run = RunScript(server,
                                    "until LoginState 10\n"
                                    "type LoginPanel/LoginInput hero\n"
                                    "type LoginPanel/PasswordInput not-it\n"
                                    "click LoginPanel/LoginButton\n"
                                    "frames 5\nstate\n"
                                    "until PausedState 20\n"
                                    "state\n",
                                    {.OnState = [&server](const std::string&) { server.Resume(); }});
    server.Resume();
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 2u);
    EXPECT_THAT(run.States[0], HasSubstr(R"("state":"LoginState")"));
    EXPECT_THAT(run.States[1], HasSubstr(R"("popup":{"shown":true,"text":"wrong login or password"})"));
}

// Engine time runs fast to just before the first keep-alive ping; then the server goes away and the
// ping finds the connection gone.
TEST(DriverEndToEndTest, AServerThatGoesAwayEndsInTheConnectionLostDialog) {
    ServerProcess server(Accounts());
    const ClientRun run =
        RunScript(server, LogInAsHero + "wait 17\nstate\nuntil ConnectionErrorState 40\nstate\n",
                  {.OnState = [&server](const std::string&) { server.Stop(); }});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 2u);
    EXPECT_THAT(run.States[1], HasSubstr(R"("state":"ConnectionErrorState")"));
    EXPECT_THAT(run.States[1],
                testing::ContainsRegex(R"("dialogs":\[\{"text":"[^"]+","buttons":\["Quit"\]\}\])"));
}

TEST(DriverEndToEndTest, AFailingCommandStopsTheScriptWithItsLineAndStatusOne) {
    ServerProcess server(Accounts());
    const ClientRun run = RunScript(server, "until LoginState 10\nexpect GameplayState\nstate\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.States.empty());
    EXPECT_THAT(run.Errors, HasSubstr("line 2: expected GameplayState, the state is LoginState\n"));
}

// The packaged central map around the spawn point (0, 0, 0): its chunk (100, 100) and the eight around it.
TEST(DriverEndToEndTest, EnteringTheWorldBuildsTheNineChunksAroundTheSpawnAndAsksTheServerForEach) {
    ServerProcess server(Accounts());
    const ClientRun run = RunScript(server, LogInAsHero + "wait 1\nstate\n", {.Fast = false});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 1u);
    const std::string& state = run.States[0];
    EXPECT_THAT(state, HasSubstr(R"("world":{"map":0,)"));
    EXPECT_THAT(state, HasSubstr(R"("chunk":[100,100],"tiles":225,)"));
    EXPECT_THAT(state, HasSubstr(R"("requested":[[99,99],[99,100],[99,101],[100,99],[100,100],[100,101],)"
                                 R"([101,99],[101,100],[101,101]])"));
}

} // namespace
} // namespace TuvraTests
