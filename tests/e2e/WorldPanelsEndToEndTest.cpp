// The chest, quest and map panels of the client program against the real server: the academy's quest
// answered to its end, a chest's contents in the container panel and then in the bag, and the map
// panel's teleports for an account with the right, refused for one without.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "map/Transformation.h"
#include "network/IncomingMessage.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/ItemResponses.h"
#include "platform/json/Document.h"
#include "server/inventory/InventoryStore.h"
#include "server/storage/WorldStore.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraTests {
namespace {

using TuvraClient::Network::IncomingMessage;
namespace Requests = TuvraClient::Network::Requests;
namespace Responses = TuvraClient::Network::Responses;

// The hero's account level carries the teleport right (above 7); the mage's does not.
const TestAccount Hero{"hero", "hero123", "", 1, "m", 8};
const TestAccount Mage{"mage", "mage123", "", 1, "m", 1};

// Where the academy stands on the central map, and where the hero is put in front of its door.
constexpr float AcademyX = 300.0f;
constexpr float AcademyZ = 600.0f;
// The middle of the map panel's picture view on a 1920 x 1080 screen.
constexpr const char* MapViewMiddle = "830 540";

std::string LogIn(const TestAccount& account) {
    return "until LoginState 20\ntype LoginPanel/LoginInput " + account.Login +
           "\ntype LoginPanel/PasswordInput " + account.Password +
           "\nclick LoginPanel/LoginButton\nuntil GameplayState 40\nwait 2\n";
}

const std::string OpenMap = "click UIOverlay/MinimapButton\nuntil UIMapState 5\nwait 0.3\n";

std::string JumpTo(float x, float z) {
    return OpenMap + "type MapPanel/TeleportX " + std::to_string(x) + "\ntype MapPanel/TeleportY " +
           std::to_string(z) +
           "\nclick MapPanel/TeleportToButton\nwait 0.3\nclick MapPanel/CloseButton\nwait 2\n";
}

Platform::Json::Document Parse(const std::string& line) {
    return Platform::Json::Document::Parse(line);
}

std::string StateOf(const std::string& line) {
    return Parse(line).Root().Find("state")->AsText();
}

float PlayerAxis(const std::string& line, int axis) {
    const auto document = Parse(line);
    const auto position = *document.Root().Find("player")->Find("position");
    int index = 0;
    for (const auto value : position.Elements()) {
        if (index++ == axis) {
            return value.AsFloat32();
        }
    }
    return NAN;
}

struct MapPanelSeen {
    bool Shown = false;
    bool MarkingAllowed = false;
    bool TeleportTo = false;
    bool TeleportButton = false;
    std::optional<std::pair<int, int>> Marked;
    std::pair<int, int> Chunk;
};

std::pair<int, int> PairOf(const Platform::Json::Value& array) {
    std::vector<int> values;
    for (const auto value : array.Elements()) {
        values.push_back(static_cast<int>(value.AsInteger()));
    }
    return {values.at(0), values.at(1)};
}

MapPanelSeen MapPanelOf(const std::string& line) {
    const auto document = Parse(line);
    const auto panel = *document.Root().Find("mapPanel");
    MapPanelSeen seen;
    seen.Shown = panel.Find("shown")->AsBool();
    seen.MarkingAllowed = panel.Find("markingAllowed")->AsBool();
    seen.TeleportTo = panel.Find("teleportTo")->AsBool();
    seen.TeleportButton = panel.Find("teleportButton")->AsBool();
    seen.Chunk = PairOf(*panel.Find("chunk"));
    if (const auto marked = panel.Find("marked"); marked && !marked->IsNull()) {
        seen.Marked = PairOf(*marked);
    }
    return seen;
}

std::string FailureText(const ClientRun& run) {
    return "exit " + std::to_string(run.Status) + ": " +
           run.Errors.substr(run.Errors.size() > 1500 ? run.Errors.size() - 1500 : 0);
}

TEST(WorldPanelsEndToEndTest, TheMapPanelTeleportsAnAccountWithTheRightAndRefusesOneWithout) {
    ServerProcess server({.Accounts = {Hero, Mage}});
    // Pans the picture 100 units (ten chunks) left, so the middle of the view shows a chunk east of the
    // player, and taps there twice.
    const std::string hero = LogIn(Hero) + "state\n" + OpenMap + "state\ndrag -100 0\ntap " + MapViewMiddle +
                             "\nwait 0.3\nstate\nclick MapPanel/TeleportButton\nwait 1\nstate\n" +
                             JumpTo(-120.0f, 35.0f) + "state\n";
    const ClientRun heroRun = RunScript(server, hero, {.Fast = false});
    ASSERT_EQ(heroRun.Status, 0) << FailureText(heroRun);
    ASSERT_EQ(heroRun.States.size(), 5u);

    const MapPanelSeen opened = MapPanelOf(heroRun.States[1]);
    EXPECT_TRUE(opened.Shown);
    EXPECT_TRUE(opened.MarkingAllowed);
    EXPECT_TRUE(opened.TeleportTo);
    const MapPanelSeen marked = MapPanelOf(heroRun.States[2]);
    ASSERT_TRUE(marked.Marked.has_value());
    EXPECT_EQ(marked.Marked->first, opened.Chunk.first + 10);
    EXPECT_NEAR(marked.Marked->second, opened.Chunk.second, 1);
    ASSERT_TRUE(marked.TeleportButton) << "the marked chunk holds water";

    // The teleport to the marked chunk: back in the world, standing on that chunk.
    EXPECT_EQ(StateOf(heroRun.States[3]), "GameplayState");
    Environment::Map::Transformation chunks;
    chunks.SetChunkCountX(201.0f);
    chunks.SetChunkCountZ(201.0f);
    const auto place = chunks.ChunkToWorldPos({marked.Marked->first, marked.Marked->second});
    EXPECT_NEAR(PlayerAxis(heroRun.States[3], 0), place.x, 1.0f);
    EXPECT_NEAR(PlayerAxis(heroRun.States[3], 2), place.z, 1.0f);
    // The typed coordinates.
    EXPECT_NEAR(PlayerAxis(heroRun.States[4], 0), -120.0f, 1.0f);
    EXPECT_NEAR(PlayerAxis(heroRun.States[4], 2), 35.0f, 1.0f);

    // Without the right: no coordinate box, and a double tap marks nothing.
    const std::string mage =
        LogIn(Mage) + OpenMap + "state\ndrag -100 0\ntap " + MapViewMiddle + "\nwait 0.3\nstate\n";
    const ClientRun mageRun = RunScript(server, mage, {.Fast = false});
    ASSERT_EQ(mageRun.Status, 0) << FailureText(mageRun);
    ASSERT_EQ(mageRun.States.size(), 2u);
    const MapPanelSeen refused = MapPanelOf(mageRun.States[1]);
    EXPECT_TRUE(refused.Shown);
    EXPECT_FALSE(refused.MarkingAllowed);
    EXPECT_FALSE(refused.TeleportTo);
    EXPECT_FALSE(refused.Marked.has_value());
    EXPECT_FALSE(refused.TeleportButton);

    // Nor does the server follow a move message that jumps across the map for that account.
    TestClient forger(server);
    ASSERT_TRUE(forger.Connect());
    forger.LoginAs(Mage.Login, Mage.Password);
    Requests::UserMessages::PlayerAction jump;
    jump.msg->coords = std::vector<std::string>{"1500", "0", "900"};
    jump.msg->target = std::vector<std::string>{"1510", "0", "900"};
    forger.Send(jump.ToString());
    const auto answer = forger.AwaitAnswer("msg");
    ASSERT_TRUE(answer.has_value());
    const auto envelope = TuvraClient::Network::APIResponse::GetResponseObject(*answer);
    EXPECT_FALSE(envelope.Success());
    EXPECT_EQ(envelope.err, "Телепорт доступен с 8 уровня аккаунта");
}

// A chest standing in the chunks around the castle, away from the road where the robber waits.
std::optional<Responses::ItemRow> StandingChest(TestClient& client) {
    return FindStanding(client, 3, [](const Responses::ItemRow& row) {
        return row.type.starts_with('s') && std::hypot(row.x - 5.0f, row.y + 40.0f) > 30.0f;
    });
}

// The gold and the things a chest may hold (herbs, ores, potions) in a player's bag.
struct Holdings {
    std::int64_t Gold = 0;
    std::int64_t Finds = 0;
};

Holdings HeldBy(const ServerProcess& server, const std::string& login) {
    TuvraServer::InventoryStore bag(server.DataDir() / TuvraServer::WorldStore::FileName);
    Holdings held{bag.Count(login, "gold"), bag.Count(login, "herb") + bag.Count(login, "ore")};
    for (const TuvraServer::StoredItem& item : bag.Items(login)) {
        held.Finds += item.Kind.starts_with("potion_") ? item.Count : 0;
    }
    return held;
}

std::vector<std::string> QuestReplies(const std::string& line) {
    std::vector<std::string> replies;
    const auto document = Parse(line);
    for (const auto reply : document.Root().Find("quest")->Find("replies")->Elements()) {
        replies.push_back(reply.Find("text")->AsText());
    }
    return replies;
}

std::string QuestText(const std::string& line) {
    return Parse(line).Root().Find("quest")->Find("text")->AsText();
}

TEST(WorldPanelsEndToEndTest, TheAcademysQuestIsAnsweredToItsEndAndAChestGoesIntoTheBag) {
    ServerProcess server({.Accounts = {Hero, Mage}});
    std::optional<Responses::ItemRow> chest;
    {
        TestClient mage(server);
        ASSERT_TRUE(mage.Connect());
        mage.LoginAs(Mage.Login, Mage.Password);
        chest = StandingChest(mage);
    }
    ASSERT_TRUE(chest) << "no chest stands around the castle";

    // At the academy's door, facing it: the first answer of each step leads to the end.
    const std::string quest =
        JumpTo(AcademyX, AcademyZ - 20.0f) + "tapworld " + std::to_string(AcademyX) + " " +
        std::to_string(AcademyZ) +
        "\nuntil UIQuestState 10\nwait 1\nstate\nclick QuestPanel/Answer0\nwait 1\nstate\n"
        "click QuestPanel/Answer0\nwait 1\nstate\nclick QuestPanel/AnswerExit\n"
        "until GameplayState 10\nstate\n";
    const std::string take =
        JumpTo(chest->x, chest->y - 3.0f) + "tapworld " + std::to_string(chest->x) + " " +
        std::to_string(chest->y) +
        "\nuntil UIContainerState 20\nwait 1\nstate\nclick ContainerPanel/CloseButton\nwait 0.5\nstate\n";
    const ClientRun questRun = RunScript(server, LogIn(Hero) + quest, {.Fast = false});
    ASSERT_EQ(questRun.Status, 0) << FailureText(questRun);
    // What the hero holds before the chest (a newcomer's kit included), read beside the running server.
    const Holdings before = HeldBy(server, "hero");
    const ClientRun takeRun = RunScript(server, LogIn(Hero) + take, {.Fast = false});
    ASSERT_EQ(takeRun.Status, 0) << FailureText(takeRun);
    std::vector<std::string> states = questRun.States;
    states.insert(states.end(), takeRun.States.begin(), takeRun.States.end());
    ASSERT_EQ(states.size(), 6u);
    const ClientRun run{.Status = 0, .States = states, .Errors = {}, .Folder = {}};

    EXPECT_EQ(StateOf(run.States[0]), "UIQuestState");
    EXPECT_NE(QuestText(run.States[0]).find("<b>Академия магии</b>"), std::string::npos);
    EXPECT_EQ(QuestReplies(run.States[0]).back(), "Exit");
    EXPECT_GE(QuestReplies(run.States[0]).size(), 2u);
    EXPECT_NE(QuestText(run.States[2]).find("Поручение выполнено"), std::string::npos);
    EXPECT_EQ(QuestReplies(run.States[2]), std::vector<std::string>{"Exit"});
    EXPECT_EQ(StateOf(run.States[3]), "GameplayState");

    EXPECT_EQ(StateOf(run.States[4]), "UIContainerState");
    const auto containerState = Parse(run.States[4]);
    const auto rows = *containerState.Root().Find("container")->Find("rows");
    std::vector<std::string> names;
    std::string money;
    std::string find;
    std::string findCount;
    for (const auto row : rows.Elements()) {
        names.push_back(row.Find("name")->AsText());
        EXPECT_TRUE(row.Find("picture")->AsBool()) << row.Find("name")->AsText();
        if (names.size() == 1) {
            money = row.Find("count")->AsText();
        } else {
            find = row.Find("name")->AsText();
            findCount = row.Find("count")->AsText();
        }
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "Money");
    EXPECT_EQ(StateOf(run.States[5]), "GameplayState");

    ASSERT_EQ(server.Stop(), 0);
    const Holdings after = HeldBy(server, "hero");
    // The quest's reward came before; the chest's money and its find (a resource or an item) after.
    EXPECT_GE(before.Gold, 50);
    EXPECT_EQ(after.Gold - before.Gold, std::stoll(money));
    EXPECT_EQ(after.Finds - before.Finds, std::stoll(findCount)) << find;
}

} // namespace
} // namespace TuvraTests
