// The client program itself, driven by scripts the way a person drives it, against the real server.
#include "e2e/support/ChildProcess.h"
#include "e2e/support/ServerProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TuvraTests {
namespace {

using testing::HasSubstr;

const TestAccount Hero{"hero", "hero123", "2468"};

struct ClientRun {
    int Status = -1;
    std::vector<std::string> States; // the lines `state` printed
    std::string Errors;              // what the client wrote to stderr
};

class DriverEndToEndTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ServerProcess::Options options;
        options.Accounts = {Hero};
        Server = std::make_unique<ServerProcess>(options);
    }
    static void TearDownTestSuite() { Server.reset(); }

    ClientRun RunScript(const std::string& script) {
        const std::filesystem::path folder = Server->DataDir().parent_path() / ("client-" + std::to_string(++_runs));
        std::filesystem::create_directories(folder);
        const auto scriptFile = folder / "script.txt";
        std::ofstream(scriptFile) << script;
        const auto errorFile = folder / "stderr.txt";
        ClientRun run;
        {
            ChildProcess client({(ServerProcess::Binary().parent_path() / "tuvra").string(), "--headless", "--fast",
                                 "--config", Server->WriteClientConfig().string(), "--data-dir",
                                 (folder / "data").string(), "--script", scriptFile.string()},
                                ChildProcess::Output::Pipe, errorFile.string());
            while (const auto line = client.ReadLine(std::chrono::seconds(30))) {
                run.States.push_back(*line);
            }
            run.Status = client.Wait();
        }
        std::ostringstream errors;
        errors << std::ifstream(errorFile).rdbuf();
        run.Errors = errors.str();
        return run;
    }

    static std::unique_ptr<ServerProcess> Server;
    int _runs = 0;
};

std::unique_ptr<ServerProcess> DriverEndToEndTest::Server;

const std::string TypeCredentials = "until LoginState 10\n"
                                    "type LoginPanel/LoginInput hero\n";

TEST_F(DriverEndToEndTest, AScriptLogsInOnTheKeypadAndEntersTheWorld) {
    const ClientRun run = RunScript(TypeCredentials +
                                    "type LoginPanel/PasswordInput hero123\n"
                                    "click LoginPanel/Keys/2\nclick LoginPanel/Keys/4\n"
                                    "click LoginPanel/Keys/6\nclick LoginPanel/Keys/8\n"
                                    "click LoginPanel/LoginButton\n"
                                    "until GameplayState 20\n"
                                    "state\n");
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 1u);
    EXPECT_THAT(run.States[0], HasSubstr(R"("state":"GameplayState","prev":"LoginState")"));
    EXPECT_THAT(run.States[0], HasSubstr(R"("LoginPanel":false)"));
    EXPECT_THAT(run.States[0], HasSubstr(R"("player":{"uid":"100")"));
    EXPECT_THAT(run.Errors, testing::Not(HasSubstr("hero123"))) << "the password never reaches a log";
}

TEST_F(DriverEndToEndTest, AWrongPasswordShowsTheDialogAndCloseReturnsToTheLoginPanel) {
    const ClientRun run = RunScript(TypeCredentials +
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

TEST_F(DriverEndToEndTest, AFailingCommandStopsTheScriptWithItsLineAndStatusOne) {
    const ClientRun run = RunScript("until LoginState 10\nexpect GameplayState\nstate\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.States.empty());
    EXPECT_THAT(run.Errors, HasSubstr("line 2: expected GameplayState, the state is LoginState\n"));
}

} // namespace
} // namespace TuvraTests
