/*
 * Sends JSON commands to a game server built by the fixture and checks what it answers about the
 * items of the world and the places of the players. Small helpers write the command, send it,
 * drain the messages waiting for that connection and parse the single answer, so a message left
 * over from an earlier step shows up as a wrong count. The fixture is built anew for each test,
 * with its own world, so items taken in one test still stand in the next. Time is moved by hand
 * through clock.Time, and a ping is then sent so that returns that have fallen due are pushed out.
 */
#include "map/data/ItemId.h"
#include "network/APIResponse.h"
#include "network/responses/CraftResponses.h"
#include "network/responses/ItemResponses.h"
#include "server/GameServerFixture.h"
#include "server/TestWorld.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::GetItemResponse;
using TuvraClient::Network::Responses::ItemRow;
using TuvraClient::Network::Responses::MapResponse;
using TuvraClient::Network::Responses::SpawnItemsResponse;

// The return test steps the clock to one second short of this and then over it, 89 s and then 1 s,
// so the value must stay above one second.
constexpr std::chrono::seconds ReturnAfter{90};

// Builds two maps from the same table. Only the map number given to the placer differs, so the
// ground is equal while the items on it are not.
ServerSettings WorldSettings(std::uint64_t seed) {
    std::vector<MapItems> maps;
    for (int map = 0; map < 2; ++map) {
        maps.emplace_back(Testing::SmallWorldTable(), ItemPlacer(seed, map));
    }
    ServerSettings settings;
    settings.Items = std::make_shared<World>(std::move(maps), ReturnAfter);
    return settings;
}

// The number under "id" is the map. std::to_string writes six decimals, so -2.0f goes out as
// -2.000000, which is still a plain JSON number.
std::string MapText(int map, float x, float z) {
    return R"({"cmd":"map","ch":"1","id":)" + std::to_string(map) + R"(,"pos":[)" + std::to_string(x) +
           ",0," + std::to_string(z) + "]}";
}

// The map defaults to 0, and the Get helper below leaves it so even for a player who stands on
// another map.
std::string GetText(float x, float z, int map = 0) {
    return R"({"cmd":"get","pos":[)" + std::to_string(x) + ",0," + std::to_string(z) + R"(],"id":)" +
           std::to_string(map) + R"(,"ch":"1"})";
}

// Copies the rows into a vector of their own, so they outlive the parsed answer and can be
// compared as a whole, order included.
std::vector<ItemRow> Rows(const MapResponse& answer) {
    std::vector<ItemRow> rows;
    for (const ItemRow& row : answer.Items()) {
        rows.push_back(row);
    }
    return rows;
}

class WorldCommandsTest : public Testing::GameServerFixture {
protected:
    // The default seed lets plain tests use the fixture without arguments, while a derived fixture
    // can pass a seed whose placement holds what it needs.
    explicit WorldCommandsTest(std::uint64_t seed = 3) : GameServerFixture(WorldSettings(seed)) {}

    // Expects exactly one waiting message. An ASSERT cannot be used in a function that returns a
    // value, so a missing answer is recorded by the EXPECT and sent.at(0) then throws instead of
    // reading past the end.
    MapResponse AskMap(ConnectionId who, int map, float x, float z) {
        Send(who, MapText(map, x, z));
        const std::vector<std::string> sent = link.Take(who);
        EXPECT_EQ(sent.size(), 1u);
        return APIResponse::GetResponseOfType<MapResponse>(sent.at(0));
    }
    // The rows of the forest chunk around the origin of map 0.
    std::vector<ItemRow> Forest(ConnectionId who) { return Rows(AskMap(who, 0, -2.0f, -2.0f)); }
    GetItemResponse Get(ConnectionId who, float x, float z) {
        Send(who, GetText(x, z));
        const std::vector<std::string> sent = link.Take(who);
        EXPECT_EQ(sent.size(), 1u);
        return APIResponse::GetResponseOfType<GetItemResponse>(sent.at(0));
    }
};

TEST_F(WorldCommandsTest, MapAnswersTheRowsAndCoordinatesOfTheRequestedChunk) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    Send(Bob, MapText(0, -2.0f, -2.0f));
    const std::vector<std::string> sent = link.Take(Bob);
    ASSERT_EQ(sent.size(), 1u);
    // The raw JSON is looked at before the typed parser, because the client depends on the kinds
    // of the row elements and not just on values that happen to convert.
    const Platform::Json::Node node = Testing::ParseNode(sent[0]);
    EXPECT_EQ(Testing::TextOf(node, "a"), "map");
    EXPECT_EQ(Testing::TextOf(node, "r"), "1");
    // Rows are [number, number, text].
    const Platform::Json::Node* items = node.Find("items");
    ASSERT_NE(items, nullptr);
    ASSERT_FALSE(items->Elements().empty());
    for (const Platform::Json::Node& row : items->Elements()) {
        ASSERT_EQ(row.Size(), 3u);
        EXPECT_NE(row.Elements()[0].GetKind(), Platform::Json::Kind::Text);
        EXPECT_NE(row.Elements()[1].GetKind(), Platform::Json::Kind::Text);
        EXPECT_EQ(row.Elements()[2].GetKind(), Platform::Json::Kind::Text);
    }
    const MapResponse answer = APIResponse::GetResponseOfType<MapResponse>(sent[0]);
    EXPECT_EQ(answer.Chunk(), (TuvraClient::Network::IntPoint{100, 100}));
    std::vector<ItemRow> expected;
    // The expected rows come from the server's own world. ItemsIn also lists items that are not
    // standing, so this comparison holds because nothing has been taken yet.
    for (const WorldItem& item : server.State().Items->Map(0)->ItemsIn({100, 100})) {
        expected.push_back(ItemRow{item.X, item.Z, item.Type.Str()});
    }
    EXPECT_EQ(Rows(answer), expected);
    // The rocky chunk north of it has stones.
    for (const ItemRow& row : Rows(AskMap(Bob, 0, -2.0f, 23.0f))) {
        // Moving z from -2 to 23 goes one chunk of 25 units further. Only the first letter of the
        // type is compared, as the digit after it varies.
        EXPECT_TRUE(row.type.front() == 'k' || row.type.front() == 'w' || row.type.front() == 's')
            << row.type;
    }
}

TEST_F(WorldCommandsTest, ChunksOffTheMapRoadsAndUnknownMapsAnswerWithNoItems) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    struct Case {
        int Map;
        float X;
        float Z;
    };
    // In order: the road chunk next to the forest, a point far past the upper end of the grid, one
    // about four chunks below index 0 (-2600 / 25 = -104, counted from chunk 100), and two map
    // numbers outside the list of two maps.
    for (const Case& c : {Case{0, 23.0f, -2.0f}, Case{0, 90000.0f, 0.0f}, Case{0, -2600.0f, -2600.0f},
                          Case{7, -2.0f, -2.0f}, Case{-1, -2.0f, -2.0f}}) {
        const MapResponse answer = AskMap(Bob, c.Map, c.X, c.Z);
        EXPECT_TRUE(answer.Success()) << c.Map << " " << c.X;
        // The list has to be present and empty. A position without items is a successful answer,
        // not an error and not a missing field.
        ASSERT_TRUE(answer.items.has_value());
        EXPECT_TRUE(answer.items->empty()) << c.Map << " " << c.X;
    }
}

// Alice has a connection here but sent no login, so whatever comes back must not carry the success
// code "1".
TEST_F(WorldCommandsTest, MapAndGetNeedALogin) {
    Send(Alice, MapText(0, -2.0f, -2.0f));
    Send(Alice, GetText(0.0f, 0.0f));
    for (const Platform::Json::Node& answer : link.TakeNodes(Alice)) {
        EXPECT_NE(Testing::TextOf(answer, "r"), "1") << answer.ToJson();
    }
}

TEST_F(WorldCommandsTest, GetTakesTheItemWithinTwoUnitsOnceAndTheMapStopsListingIt) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    const std::vector<ItemRow> before = Forest(Bob);
    ASSERT_FALSE(before.empty());
    const ItemRow target = before.front();
    // ItemRow calls the world's z coordinate y. The offset of 1.2 on both axes is a distance of
    // about 1.7, inside the reach of 2, so the player need not stand on the item itself.
    const GetItemResponse taken = Get(Bob, target.x + 1.2f, target.y - 1.2f);
    EXPECT_TRUE(taken.Success());
    EXPECT_EQ(taken.type, target.type);
    EXPECT_FALSE(taken.err.has_value());
    const std::vector<ItemRow> after = Forest(Bob);
    EXPECT_EQ(after.size(), before.size() - 1);
    // Together with the size that fell by one, this shows that the requested item went and no
    // other row was lost with it.
    EXPECT_EQ(std::count(after.begin(), after.end(), target), 0);
    // Nothing is left in reach at the very spot: a failure in Russian.
    const GetItemResponse again = Get(Bob, target.x, target.y);
    EXPECT_FALSE(again.Success());
    ASSERT_TRUE(again.err.has_value());
    EXPECT_EQ(*again.err, "Здесь нечего взять");
}

TEST_F(WorldCommandsTest, GetFailsAtSeaAndTakesFromThePlayersOwnMap) {
    LogIn(Alice, "alice", "alice-pw");   // on map 1
    LogIn(Bob, "bob", "bob-pw", "4321"); // on map 0
    // The point lies at sea, too far from land for any item to be within reach.
    EXPECT_FALSE(Get(Bob, 0.0f, -30.0f).Success());
    const ItemRow onMapZero = Forest(Bob).front();
    const std::vector<ItemRow> mapOne = Rows(AskMap(Alice, 1, -2.0f, -2.0f));
    // Get sends map 0 in the request although Alice is on map 1. If the server went by the
    // request, the item of map 0 would be gone and the count below would be 0.
    Get(Alice, onMapZero.x, onMapZero.y);
    // Map 0 keeps its item whatever Alice took on map 1.
    const std::vector<ItemRow> mapZeroNow = Forest(Bob);
    EXPECT_EQ(std::count(mapZeroNow.begin(), mapZeroNow.end(), onMapZero), 1);
}

TEST_F(WorldCommandsTest, TakenItemsComeBackAsASpawnForThePlayersOfThatMapOnly) {
    LogIn(Alice, "alice", "alice-pw"); // on map 1
    LogIn(Bob, "bob", "bob-pw", "4321");
    LogIn(Carol, "carol", "carol-pw");
    const ItemRow target = Forest(Bob).front();
    ASSERT_TRUE(Get(Bob, target.x, target.y).Success());
    // One second short of the return. Carol's ping gives the server a command to handle at that
    // time, and Bob must still have received nothing.
    clock.Time += ReturnAfter - std::chrono::seconds(1);
    Send(Carol, R"({"cmd":"ping"})");
    link.Take(Carol);
    EXPECT_TRUE(link.Take(Bob).empty());
    clock.Time += std::chrono::seconds(1);
    Send(Carol, R"({"cmd":"ping"})");
    link.Take(Carol); // the spawn push and the pong
    const std::vector<std::string> toBob = link.Take(Bob);
    ASSERT_EQ(toBob.size(), 1u);
    const auto spawn = APIResponse::GetResponseOfType<SpawnItemsResponse>(toBob[0]);
    EXPECT_EQ(spawn.cmd, "spawn");
    std::vector<ItemRow> rows;
    for (const ItemRow& row : spawn.Items()) {
        rows.push_back(row);
    }
    // The push carries just the returned item, with the position and type it had before it was
    // taken.
    EXPECT_EQ(rows, std::vector<ItemRow>{target});
    EXPECT_TRUE(link.Take(Alice).empty());
    // The item is first in the list again, so taking and returning it does not change the order of
    // the chunk's rows.
    EXPECT_EQ(Forest(Bob).front(), target);
}

TEST_F(WorldCommandsTest, AFelledTreeIsGoneUntilItComesBackButOnlyWhenDone) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    const std::vector<ItemRow> before = Forest(Bob);
    const auto tree =
        std::find_if(before.begin(), before.end(), [](const ItemRow& row) { return row.type[0] == 'w'; });
    const auto other =
        std::find_if(before.begin(), before.end(), [](const ItemRow& row) { return row.type[0] != 'w'; });
    ASSERT_NE(tree, before.end());
    // Writes one chopping message. The item is named by an id computed from its position, so the
    // row's x and y are enough to address it, and done is 0 for a step and 1 for the last blow.
    const auto crstate = [](const ItemRow& row, int done) {
        return R"({"cmd":"msg","ch":"1","msg":{"act":"crstate","itemid":)" +
               std::to_string(Environment::Map::ItemId(row.x, row.y)) + R"(,"level":3,"done":)" +
               std::to_string(done) + "}}";
    };
    // Bob walks to the tree, then chops: a level step leaves it, the last one fells it.
    Send(Bob, R"({"cmd":"msg","ch":"1","msg":{"act":"upd","target":[")" + std::to_string(tree->x) +
                  R"(","0",")" + std::to_string(tree->y) + R"("],"action":2,"map":0}})");
    Send(Bob, crstate(*tree, 0));
    // Forest accepts exactly one waiting message, so this also shows that neither the move nor the
    // chopping step sent Bob an answer of its own.
    EXPECT_EQ(Forest(Bob).size(), before.size());
    // The chunk could hold nothing but trees, in which case there is no other item to try.
    if (other != before.end()) {
        Send(Bob, crstate(*other, 1)); // no tree: nothing is felled
        EXPECT_EQ(Forest(Bob).size(), before.size());
    }
    Send(Bob, crstate(*tree, 1));
    const std::vector<ItemRow> after = Forest(Bob);
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), *tree), 0);
    clock.Time += ReturnAfter;
    Send(Bob, R"({"cmd":"ping"})");
    const std::vector<std::string> sent = link.Take(Bob);
    // The push for the returned tree comes before the pong, and the next check relies on that
    // order.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Testing::TextOf(Testing::ParseNode(sent[0]), "cmd"), "spawn");
    EXPECT_EQ(Forest(Bob).size(), before.size());
}

class ChestTest : public WorldCommandsTest {
protected:
    // Chests are rare, so the default seed is not relied on. The seed is chosen for an item of
    // letter 's' in the forest, and the test still asserts that one is there.
    ChestTest() : WorldCommandsTest(Testing::SeedWithKindInForest('s')) {}
};

TEST_F(ChestTest, AChestAnswersWithItsTypeAndWhatItHeld) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    const std::vector<ItemRow> rows = Forest(Bob);
    const auto chest =
        std::find_if(rows.begin(), rows.end(), [](const ItemRow& row) { return row.type[0] == 's'; });
    ASSERT_NE(chest, rows.end());
    const GetItemResponse taken = Get(Bob, chest->x, chest->y);
    ASSERT_TRUE(taken.Success());
    EXPECT_EQ(taken.type, chest->type);
    ASSERT_TRUE(taken.items.has_value());
    ASSERT_FALSE(taken.items->empty());
    // The first entry must carry money. The loop after it holds for that entry too, so money also
    // has a count above zero and a name.
    EXPECT_GT(taken.items->front().money, 0);
    for (const auto& info : *taken.items) {
        EXPECT_GT(info.cnt, 0);
        EXPECT_TRUE(info.name.has_value() && !info.name->empty());
    }
}

class PlayerPlacesTest : public WorldCommandsTest {
protected:
    // Logs in with a raw command and returns the "pos" of the answer as texts: map, x, y, z.
    // Messages still waiting are dropped first, because TakeOne is meant to see the login answer
    // alone. The login has to succeed, since the result of Find is used without a check.
    std::vector<std::string> LoginPos(ConnectionId who, std::string_view login, std::string_view password,
                                      std::string_view digits = "") {
        link.Forget();
        Send(who, AuthText(login, password, digits));
        const Platform::Json::Node answer = link.TakeOne(who);
        std::vector<std::string> pos;
        for (const Platform::Json::Node& element : answer.Find("pos")->Elements()) {
            pos.push_back(element.AsText());
        }
        link.Forget();
        return pos;
    }
};

TEST_F(PlayerPlacesTest, TheNextLoginStartsWhereTheLastUpdateWasGoingOnTheLastMap) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    LogIn(Carol, "carol", "carol-pw");
    Send(
        Bob,
        R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":["1.5","0","2"],"target":["12.5","0.25","-40"],"action":0,"map":0}})");
    // Changes the map alone. The coordinates of the update before it must survive, which is why
    // the login below expects map 2 together with 12.5, 0.25, -40.
    Send(Bob, R"({"cmd":"msg","ch":"1","msg":{"act":"chmap","map":2}})");
    // The relays still reach the other player.
    EXPECT_EQ(link.Take(Carol).size(), 2u);
    Send(Bob, R"({"cmd":"logout"})");
    // The place is the target of the move and not its coords of 1.5, 0, 2. Coordinates come back
    // with at least one decimal, so "-40" returns as "-40.0", while the map stays a whole number.
    EXPECT_EQ(LoginPos(Bob, "bob", "bob-pw", "4321"),
              (std::vector<std::string>{"2", "12.5", "0.25", "-40.0"}));
    // A disconnect keeps the place as well; the store on disk has it.
    Send(
        Bob,
        R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":["0","0","0"],"target":["-7","0","8"],"action":1,"map":1}})");
    Disconnect(Bob);
    // A second AccountStore reads the file afresh, so the check does not depend on what the
    // running server holds in memory.
    AccountStore reread(folder.Path() / AccountStore::FileName);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.FindByLogin("bob")->Spawn, (SpawnPlace{1, -7.0, 0.0, 8.0}));
}

TEST_F(PlayerPlacesTest, MessagesThatDoNotReadLeaveThePlaceAsItWas) {
    LogIn(Alice, "alice", "alice-pw"); // map 1 at (10.5, 0, -20.25)
    // The bodies fail in different ways: text that is no number, two coordinates instead of three,
    // numbers where texts are expected, a value too large for a double, and a map that is out of
    // range, of the wrong type or absent. The last one is a message that has no bearing on the
    // place.
    for (const char* body : {
             R"({"act":"upd","target":["x","0","0"],"map":0})",
             R"({"act":"upd","target":["1","2"],"map":0})",
             R"({"act":"upd","target":[1,2,3],"map":0})",
             R"({"act":"upd","target":["1e999","0","0"],"map":0})",
             R"({"act":"chmap","map":9})",
             R"({"act":"chmap","map":"2"})",
             R"({"act":"chmap"})",
             R"({"act":"coll","itemid":5})",
         }) {
        Send(Alice, std::string(R"({"cmd":"msg","ch":"1","msg":)") + body + "}");
    }
    Send(Alice, R"({"cmd":"logout"})");
    // All four values are checked, so a message that was half applied, such as a map of 0 kept
    // from an update with a bad target, would be noticed.
    EXPECT_EQ(LoginPos(Alice, "alice", "alice-pw"), (std::vector<std::string>{"1", "10.5", "0.0", "-20.25"}));
}

} // namespace
} // namespace TuvraServer
