// The real server process on the generated maps, killed with SIGKILL right after it has answered: what
// it answered (an item taken, a place reached, a chat line) is still there when it starts again on the same
// data.
#include "e2e/support/ChildProcess.h"
#include "e2e/support/ScrambledClient.h"
#include "e2e/support/ServerProcess.h"
#include "server/ServerTestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using TuvraTests::ChildProcess;
using TuvraTests::ScrambledClient;
using TuvraTests::ServerProcess;

constexpr const char* Key = "store-kill-key";

// A server on a free port over the data folder; killed without warning when the test says so.
class RunningServer {
public:
    explicit RunningServer(const std::filesystem::path& dataDir)
        : _process({ServerProcess::Binary().string(), "--data-dir", dataDir.string(), "--port", "0", "--key",
                    Key, "--respawn-seconds", "3600"},
                   ChildProcess::Output::Pipe) {
        const std::optional<std::string> line = _process.ReadLine(std::chrono::seconds(90));
        if (!line || line->rfind("listening on ", 0) != 0) {
            throw std::runtime_error("the server did not start: " + line.value_or("no output"));
        }
        Url = line->substr(std::string("listening on ").size());
    }

    void Kill() {
        ::kill(_process.Pid(), SIGKILL);
        _process.Wait();
    }

    std::string Url;

private:
    ChildProcess _process;
};

std::string Text(const Platform::Json::Node& node, std::string_view key) {
    return Testing::TextOf(node, key);
}

Platform::Json::Node Ask(ScrambledClient& client, const std::string& request, std::string_view command) {
    client.Send(request);
    const std::optional<Platform::Json::Node> answer = client.AnswerTo(command);
    if (!answer) {
        throw std::runtime_error("no answer to " + std::string(command));
    }
    return *answer;
}

Platform::Json::Node LogIn(ScrambledClient& client) {
    EXPECT_TRUE(client.WaitOpen());
    return Ask(
        client,
        R"({"cmd":"auth","login":"hero","pwd":"hero123","digpwd":"","client":"android","version":"0.1057"})",
        "auth");
}

// Whether a message holding `text` comes within the client's usual wait, skipping others.
bool Sees(ScrambledClient& client, std::string_view text) {
    while (const std::optional<std::string> message = client.Next()) {
        if (message->find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

constexpr std::string_view ChatText = "встретимся у замка";

std::string MapRequest(int x, int z) {
    return R"({"cmd":"map","ch":"1","id":0,"pos":[)" + std::to_string(x) + ",0," + std::to_string(z) + "]}";
}

// The rows of the first chunk with items walking east from the centre of map 0.
std::pair<int, std::vector<Platform::Json::Node>> FirstItems(ScrambledClient& client) {
    for (int x = -2; x < 2000; x += 25) {
        const Platform::Json::Node answer = Ask(client, MapRequest(x, -2), "map");
        if (!answer.Find("items")->Elements().empty()) {
            return {x, answer.Find("items")->Elements()};
        }
    }
    throw std::runtime_error("no items east of the centre");
}

TEST(StoreKillTest, WhatWasAnsweredBeforeAKillIsThereAfterARestart) {
    const Testing::TempFolder folder;
    ASSERT_EQ(ChildProcess::Run({ServerProcess::Binary().string(), "add-account", "--data-dir",
                                 folder.Path().string(), "hero", "hero123"}),
              0);
    int chunkX = 0;
    Platform::Json::Node taken;
    {
        RunningServer server(folder.Path());
        ScrambledClient client(server.Url, Key);
        ASSERT_EQ(Text(LogIn(client), "r"), "1");
        auto [x, rows] = FirstItems(client);
        chunkX = x;
        taken = rows.front();
        const std::string get = R"({"cmd":"get","id":0,"ch":"1","pos":[)" + taken.Elements()[0].ToJson() +
                                ",0," + taken.Elements()[1].ToJson() + "]}";
        ASSERT_EQ(Text(Ask(client, get, "get"), "r"), "1");
        client.Send(
            R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":["0","0","0"],"target":["30.5","0","-12"],)"
            R"("action":0,"map":0}})");
        client.Send(R"({"cmd":"msg","ch":"1","msg":{"act":"chmap","map":2}})");
        client.Send(R"({"cmd":"msg","ch":"1","tid":"0","msg":")" + std::string(ChatText) + R"("})");
        ASSERT_TRUE(Sees(client, ChatText));
        // Answered after the moves: the state thread has handled them.
        ASSERT_EQ(Text(Ask(client, R"({"cmd":"ping"})", "ping"), "r"), "1");
        server.Kill();
    }
    RunningServer again(folder.Path());
    ScrambledClient client(again.Url, Key);
    const Platform::Json::Node welcome = LogIn(client);
    EXPECT_EQ(welcome.Find("pos")->ToJson(), R"(["2","30.5","0.0","-12.0"])");
    client.Send(R"({"cmd":"list"})");
    EXPECT_TRUE(Sees(client, ChatText)) << "the chat line is gone";
    const Platform::Json::Node answer = Ask(client, MapRequest(chunkX, -2), "map");
    for (const Platform::Json::Node& row : answer.Find("items")->Elements()) {
        EXPECT_NE(row.ToJson(), taken.ToJson()) << "the taken item stands again";
    }
}

} // namespace
} // namespace TuvraServer
