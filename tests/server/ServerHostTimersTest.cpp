#include "e2e/support/ScrambledClient.h"
#include "server/HostWithAlice.h"
#include "server/ServerTestSupport.h"
#include "server/TestRules.h"
#include "server/host/ServerHost.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace TuvraServer {
namespace {

using Testing::TextOf;
using TuvraTests::ScrambledClient;

// A host whose items come back after a second and whose trees and stones take a second to work, so
// the timed work of an idle server shows within a test.
class ServerHostTimersTest : public Testing::HostWithAlice<SystemServerClock> {
protected:
    static constexpr const char* Key = "host-timer-key";

    ServerHostTimersTest() : HostWithAlice(HostOptions()) {}

    static ServerHost::Options HostOptions() {
        ServerHost::Options options;
        options.Key = Key;
        options.Settings = Testing::SmallWorldSettings(3, std::chrono::seconds(1));
        GameRules rules = Testing::TestRules();
        rules.Gathering.Seconds = {{"w", 1}, {"k", 1}};
        options.Settings.Rules = std::make_shared<const GameRules>(rules);
        return options;
    }

    // Logs Alice in (at the origin of map 0) and gives the first tree of the forest around her.
    std::pair<float, float> LogInAndFindATree(ScrambledClient& client) {
        EXPECT_TRUE(client.WaitOpen());
        client.Send(
            R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":"","client":"android","version":"0.1057"})");
        EXPECT_EQ(TextOf(client.AnswerTo("auth").value_or(Platform::Json::Node()), "r"), "1");
        client.Send(R"({"cmd":"map","ch":"1","id":0,"pos":[-2,0,-2]})");
        const std::optional<Platform::Json::Node> map = client.AnswerTo("map");
        const Platform::Json::Node* items = map ? map->Find("items") : nullptr;
        if (items != nullptr) {
            for (const Platform::Json::Node& row : items->Elements()) {
                if (row.At(2).AsText().front() == 'w') {
                    return {static_cast<float>(row.At(0).AsFloat64()),
                            static_cast<float>(row.At(1).AsFloat64())};
                }
            }
        }
        ADD_FAILURE() << "no tree in the forest";
        return {0.0f, 0.0f};
    }

    // The next push with that `cmd`, other messages skipped; nothing within a few seconds.
    static std::optional<Platform::Json::Node> Push(ScrambledClient& client, std::string_view command) {
        while (const std::optional<std::string> text = client.Next(std::chrono::seconds(5))) {
            const Platform::Json::Node node = Testing::ParseNode(*text);
            if (TextOf(node, "cmd") == command) {
                return node;
            }
        }
        return std::nullopt;
    }

    static std::string At(float x, float z) { return std::to_string(x) + ",0," + std::to_string(z); }
};

TEST_F(ServerHostTimersTest, ATakenItemComesBackWithoutAnyMessageArriving) {
    ScrambledClient client(host.Url(), Key);
    const auto [x, z] = LogInAndFindATree(client);
    client.Send(R"({"cmd":"get","pos":[)" + At(x, z) + R"(],"id":0,"ch":"1"})");
    ASSERT_EQ(TextOf(client.AnswerTo("get").value_or(Platform::Json::Node()), "r"), "1");

    const std::optional<Platform::Json::Node> spawn = Push(client, "spawn");
    ASSERT_TRUE(spawn.has_value()) << "no spawn while the client kept quiet";
    EXPECT_EQ(spawn->Find("items")->Size(), 1u);
}

TEST_F(ServerHostTimersTest, ACraftFinishesWithoutAnyMessageArriving) {
    ScrambledClient client(host.Url(), Key);
    const auto [x, z] = LogInAndFindATree(client);
    client.Send(R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":["0","0","0"],"target":[")" +
                std::to_string(x) + R"(","0",")" + std::to_string(z) + R"("],"action":3,"map":0}})");
    client.Send(R"({"cmd":"start_craft","pos":[)" + At(x, z) + R"(],"id":0,"ch":"1"})");
    ASSERT_EQ(TextOf(client.AnswerTo("start_craft").value_or(Platform::Json::Node()), "r"), "1");

    EXPECT_TRUE(Push(client, "finish_craft").has_value()) << "no finish while the client kept quiet";
    // The felled tree comes back a second later, again on the host's own timer.
    EXPECT_TRUE(Push(client, "spawn").has_value());
}

} // namespace
} // namespace TuvraServer
