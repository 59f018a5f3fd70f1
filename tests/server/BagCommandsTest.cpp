/*
 * Checks the bag commands (looking, wearing, taking off and using items) and the resources shown
 * next to the items. Tests put items straight into the inventory store, send commands as a client
 * would, and compare the answers with what the store and the accounts then hold. The first look at
 * a bag adds a starter kit to it, so counts depend on whether a test has looked yet. A second
 * fixture picks a world with a suitable forest and follows gathered things into the same store.
 */
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "network/responses/BagResponse.h"
#include "network/responses/ItemResponses.h"
#include "server/GameServerFixture.h"
#include "server/TestRules.h"
#include "server/inventory/BagActions.h"
#include "server/inventory/InventoryStore.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::MoveText;
using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AuthResponse;
using TuvraClient::Network::Responses::BagResponse;
using TuvraClient::Network::Responses::ItemRow;
using TuvraClient::Network::Responses::MapResponse;

// A base class and not a member, because the server fixture's constructor already needs the path.
// Bases are built in the order they are listed, so BagFolder must stay first. It is also destroyed
// last, after the server that uses the file.
struct BagFolder {
    Testing::TempFolder bagFolder;
};

ServerSettings WithBags(const std::filesystem::path& folder, std::uint64_t seed = 3) {
    ServerSettings settings = Testing::SmallWorldSettings(seed, std::chrono::seconds(90));
    // The settings share ownership of the store, and the tests reach the same store again through
    // the server's state.
    settings.Inventory = std::make_shared<InventoryStore>(folder / "server.db");
    return settings;
}

// Leaving the type out removes the key altogether, which the server answers with the full list.
// The test is for presence, not value, so category 0 is still sent, as "0".
std::string BagText(std::optional<int> type = std::nullopt) {
    return type ? R"({"cmd":"bag","type":")" + std::to_string(*type) + R"(","ch":"1"})"
                : std::string(R"({"cmd":"bag","ch":"1"})");
}

// Ids travel as text, and "left" is there only when asked for. ItemText("wear", 5, true) gives
// {"cmd":"wear","item_id":"5","left":"1","ch":"1"}.
std::string ItemText(std::string_view cmd, std::int64_t id, bool left = false) {
    return R"({"cmd":")" + std::string(cmd) + R"(","item_id":")" + std::to_string(id) + R"(")" +
           (left ? R"(,"left":"1")" : "") + R"(,"ch":"1"})";
}

// Alice, Bob and Carol with bags in a store of their own, under the test items: categories all /
// weapons / armour / potions / scrolls.
class BagCommandsTest : protected BagFolder, public Testing::GameServerFixture {
protected:
    explicit BagCommandsTest(std::uint64_t seed = 3) : GameServerFixture(WithBags(bagFolder.Path(), seed)) {}

    // Dereferences the server's store pointer, so it must not be called once a test has reset that
    // pointer.
    InventoryStore& Bag() { return *server.State().Inventory; }
    // The key must name a kind in the test rules, since the lookup result is dereferenced
    // unchecked.
    const ItemKind& Kind(std::string_view key) { return *server.State().Rules->Items.Find(key); }
    // Writes to the store directly, without a command or an answer. For a kind that stacks, the
    // returned id stands for the whole stack, including pieces that were there before.
    std::int64_t Give(std::string_view login, std::string_view kind, std::int64_t count = 1) {
        return Bag().AddItem(login, Kind(kind), count);
    }

    // The answer's text, and the same read as the bag record.
    std::string AskText(ConnectionId who, const std::string& request) {
        Send(who, request);
        // Takes what is waiting for this connection, so a message left over from an earlier step
        // would break the count of one. With no answer the result is an empty string, and the test
        // goes on to fail in its own checks.
        const std::vector<std::string> sent = link.Take(who);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? std::string() : sent.front();
    }
    // Not a pure read: the first look at a player's bag also hands out the starter kit.
    BagResponse Look(ConnectionId who, std::optional<int> type = std::nullopt) {
        return APIResponse::GetResponseOfType<BagResponse>(AskText(who, BagText(type)));
    }
    // "1", or the refusal.
    std::string Outcome(ConnectionId who, const std::string& request) {
        const Platform::Json::Node answer = Testing::ParseNode(AskText(who, request));
        return TextOf(answer, "r") == "1" ? "1" : TextOf(answer, "err");
    }

    static std::vector<std::string> Names(const BagResponse& bag) {
        std::vector<std::string> names;
        // A missing list counts as an empty one. value_or returns a new vector, which the loop
        // keeps alive until it ends.
        for (const auto& item : bag.items.value_or(std::vector<TuvraClient::Network::Responses::Item>{})) {
            names.push_back(item.name.value_or(""));
        }
        return names;
    }
    static std::vector<int> WornIds(const BagResponse& bag) {
        std::vector<int> ids;
        for (const auto& worn : bag.wear.value_or(std::vector<TuvraClient::Network::Responses::Wear>{})) {
            ids.push_back(worn.id);
        }
        return ids;
    }
};

TEST_F(BagCommandsTest, TheFirstLookFindsTheStarterKitAndEachCategoryListsItsOwnItems) {
    LogInAll();
    const BagResponse all = Look(Alice);
    EXPECT_EQ(all.a, "bag");
    EXPECT_TRUE(all.Success());
    // A section's position in this list is the number a look sends as its type, from 0 for
    // everything to 4 for scrolls.
    EXPECT_EQ(all.types, (std::vector<std::string>{"Все вещи", "Оружие", "Доспехи", "Зелья", "Свитки"}));
    EXPECT_EQ(all.hp, "100");
    EXPECT_EQ(all.mana, "50");
    // A stack shows its count in brackets after the name, while a single item shows the name
    // alone.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"name of sword", "name of potion_health (2)"}));
    ASSERT_EQ(all.items->size(), 2u);
    const auto& sword = all.items->at(0);
    EXPECT_EQ(sword.type, ItemKind::WeaponType);
    EXPECT_EQ(sword.pic, "pics/item_sword");
    EXPECT_EQ(sword.desc, "about sword");
    EXPECT_EQ(sword.dhand, "0");
    EXPECT_EQ(Look(Alice, 0).items->size(), 2u) << "the kit is given once";

    Give("alice", "great_axe");
    Give("alice", "scroll_fireball");
    EXPECT_EQ(Names(Look(Alice, 1)), (std::vector<std::string>{"name of sword", "name of great_axe"}));
    EXPECT_EQ(Look(Alice, 1).items->at(1).dhand, "1");
    EXPECT_EQ(Names(Look(Alice, 3)), (std::vector<std::string>{"name of potion_health (2)"}));
    EXPECT_EQ(Names(Look(Alice, 4)), (std::vector<std::string>{"name of scroll_fireball"}));
    EXPECT_TRUE(Names(Look(Bob, 2)).empty());
}

TEST_F(BagCommandsTest, ABadCategoryIsRefused) {
    LogInAll();
    // There are five sections, 0 to 4, so "5" is the first number past the end. An empty text is
    // refused too, although a request without the key is fine.
    for (const char* type : {"5", "-1", "x", "1.5", ""}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Outcome(Alice, R"({"cmd":"bag","type":")" + std::string(type) + R"(","ch":"1"})"),
                  "Нет такого раздела сумки");
    }
}

TEST_F(BagCommandsTest, WornItemsLeaveTheListAndLieOnTheFigureInEveryCategory) {
    LogInAll();
    Look(Alice);
    const std::int64_t ring = Give("alice", "ring");
    ASSERT_EQ(Outcome(Alice, ItemText("wear", ring)), "1");
    // The ring belongs to category 2, which is left out here on purpose: the worn list must name
    // it even when the chosen category holds no rings.
    for (int category : {0, 1, 3}) {
        const BagResponse bag = Look(Alice, category);
        EXPECT_EQ(WornIds(bag), std::vector<int>{static_cast<int>(ring)}) << category;
        const std::vector<std::string> names = Names(bag);
        EXPECT_EQ(std::count(names.begin(), names.end(), "name of ring"), 0);
    }
    // Copied, because the answer it is taken from is gone at the end of this statement.
    const auto worn = Look(Alice).wear->at(0);
    EXPECT_EQ(worn.name, "name of ring");
    EXPECT_EQ(worn.pic, "pics/item_ring");
    EXPECT_EQ(worn.type, 9);
    ASSERT_TRUE(worn.pos.has_value());
    EXPECT_EQ(std::tuple(worn.pos->x, worn.pos->y, worn.pos->w, worn.pos->h, worn.pos->z),
              std::tuple(300, 260, 30, 30, 1));

    ASSERT_EQ(Outcome(Alice, ItemText("unwear", ring)), "1");
    EXPECT_TRUE(WornIds(Look(Alice)).empty());
    EXPECT_EQ(Names(Look(Alice, 2)), std::vector<std::string>{"name of ring"});
}

// Each step in order on Alice's bag: the request and what it answers.
TEST_F(BagCommandsTest, WearingAndTakingOffFollowTheHandsAndPlaces) {
    LogInAll();
    const std::int64_t sword = Give("alice", "sword");
    const std::int64_t dagger = Give("alice", "dagger");
    const std::int64_t axe = Give("alice", "great_axe");
    const std::int64_t shield = Give("alice", "shield");
    const std::int64_t ring = Give("alice", "ring");
    const std::int64_t potion = Give("alice", "potion_health");
    const std::int64_t bobsSword = Give("bob", "sword");
    struct Step {
        std::string Request;
        std::string_view Outcome;
    };
    // The steps share one bag, so each outcome depends on those before it and the order matters. A
    // foreign id, an unknown one and one that is not a number all get NotYours. With the sword on
    // the right and the dagger on the left, the shield finds its place taken. Taking off the sword
    // is not enough for the two-handed axe, as the dagger still fills a hand, and once the axe is
    // worn neither shield nor dagger fits.
    const Step steps[] = {
        {ItemText("wear", bobsSword), BagActions::NotYours},
        {ItemText("wear", 999999), BagActions::NotYours},
        {R"({"cmd":"wear","item_id":"abc","ch":"1"})", BagActions::NotYours},
        {ItemText("wear", potion), BagActions::NotWearable},
        {ItemText("wear", ring, true), BagActions::NotForLeftHand},
        {ItemText("wear", axe, true), BagActions::NotForLeftHand},
        {ItemText("wear", sword), "1"},
        {ItemText("wear", dagger), BagActions::PlaceTaken},
        {ItemText("wear", dagger, true), "1"},
        {ItemText("wear", shield), BagActions::PlaceTaken},
        {ItemText("unwear", sword), "1"},
        {ItemText("unwear", sword), BagActions::NotWorn},
        {ItemText("unwear", bobsSword), BagActions::NotYours},
        {ItemText("wear", axe), BagActions::HandsTaken},
        {ItemText("unwear", dagger), "1"},
        {ItemText("wear", axe), "1"},
        {ItemText("wear", shield), BagActions::HandsTaken},
        {ItemText("wear", dagger, true), BagActions::HandsTaken},
        {ItemText("unwear", axe), "1"},
        // A one-handed weapon moves from one hand to the other.
        {ItemText("wear", dagger), "1"},
        {ItemText("wear", dagger, true), "1"},
        {ItemText("wear", sword), "1"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Outcome(Alice, step.Request), step.Outcome) << step.Request;
    }
    // The last three steps put the dagger on the right, moved it to the left and so freed the
    // right hand for the sword.
    EXPECT_EQ(Bag().WornIn("alice", "right_hand")->Id, sword);
    EXPECT_EQ(Bag().WornIn("alice", "left_hand")->Id, dagger);
    // Alice tried to wear and take off this sword by its id, and neither attempt may have touched
    // Bob's item.
    EXPECT_FALSE(Bag().Item("bob", bobsSword)->Worn.has_value());
}

TEST_F(BagCommandsTest, PotionsRestoreUpToTheFullAmountAreUsedUpAndWhatTheyRestoredIsKept) {
    LogInAll();
    // This is a copy, so the new values reach the accounts only through Put. Carol then logs in
    // again to start from 130 health and 45 mana.
    Account hurt = *accounts.FindByLogin("carol");
    hurt.Health = 130.0;
    hurt.Mana = 45.0;
    accounts.Put(hurt);
    accounts.Save();
    Disconnect(Carol);
    LogIn(Carol, "carol", "carol-pw");
    Look(Carol); // the starter kit's potions join the stack
    const std::int64_t potions = Give("carol", "potion_health", 2);
    const std::int64_t mana = Give("carol", "potion_mana");

    // Full health is the test rules' 150; full mana the test catalog's 60.
    ASSERT_EQ(Outcome(Carol, ItemText("use_item", potions)), "1");
    // From 130 the potion stops at the cap of 150, and the mana potion below goes from 45 to its
    // cap of 60.
    EXPECT_EQ(Look(Carol).hp, "150");
    // The kit's two potions and the two given make four, and one has been used.
    EXPECT_EQ(Bag().Item("carol", potions)->Count, 3);
    ASSERT_EQ(Outcome(Carol, ItemText("use_item", mana)), "1");
    EXPECT_EQ(Look(Carol).mana, "60");
    // Using the last piece removes the item itself. It does not stay behind with a count of 0.
    EXPECT_EQ(Bag().Item("carol", mana), std::nullopt);
    // Health is already full here, yet each potion is accepted and used up, until the id no longer
    // names anything in the bag.
    for (int left = 3; left > 0; --left) {
        ASSERT_EQ(Outcome(Carol, ItemText("use_item", potions)), "1");
    }
    EXPECT_EQ(Outcome(Carol, ItemText("use_item", potions)), BagActions::NotYours) << "used up";
    EXPECT_EQ(accounts.FindByLogin("carol")->Health, 150.0);
    EXPECT_EQ(accounts.FindByLogin("carol")->Mana, 60.0);

    Disconnect(Carol);
    link.Forget();
    // Sent by hand instead of through LogIn, because the text of the login answer is what the test
    // reads next.
    Send(Carol, AuthText("carol", "carol-pw"));
    const auto again = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Carol).at(0));
    ASSERT_TRUE(again.info.has_value());
    EXPECT_FLOAT_EQ(again.info->hp, 150.0f);
}

TEST_F(BagCommandsTest, AScrollTeachesItsSpellOnceAndOnlyUsableItemsAreUsed) {
    LogInAll();
    const std::int64_t scrolls = Give("alice", "scroll_fireball", 2);
    const std::int64_t sword = Give("alice", "sword");
    EXPECT_EQ(Outcome(Alice, ItemText("use_item", sword)), BagActions::NotUsable);
    // Items are looked up in the asking player's own bag, so a real id from Alice's bag is as good
    // as unknown for Bob.
    EXPECT_EQ(Outcome(Bob, ItemText("use_item", scrolls)), BagActions::NotYours);

    ASSERT_EQ(Outcome(Alice, ItemText("use_item", scrolls)), "1");
    EXPECT_EQ(accounts.FindByLogin("alice")->Spells, std::vector<std::string>{"10005"});
    // Two scrolls were given and the first use took one. The second use is refused because the
    // spell is known, and the refusal must come before the scroll is spent.
    EXPECT_EQ(Outcome(Alice, ItemText("use_item", scrolls)), BagActions::SpellKnown);
    EXPECT_EQ(Bag().Item("alice", scrolls)->Count, 1) << "a refused scroll is kept";
    EXPECT_EQ(Bag().Item("alice", sword)->Count, 1);
}

TEST_F(BagCommandsTest, WithoutAStoreTheBagIsRefused) {
    // Bag() and Give() would dereference an empty pointer from here on. Item 1 need not exist,
    // since the missing store is reported before an id could matter.
    server.State().Inventory.reset();
    LogInAll();
    EXPECT_EQ(Outcome(Alice, BagText()), "Сумка сейчас недоступна");
    EXPECT_EQ(Outcome(Alice, ItemText("wear", 1)), "Сумка сейчас недоступна");
}

TEST_F(BagCommandsTest, ResourcesTheClientKnowsGoAsCountsTheOthersWithNameAndPicture) {
    LogInAll();
    Bag().AddResource("alice", "wood", 3);
    Bag().AddResource("alice", "herb_h1", 2);
    Bag().AddResource("alice", "herb_h9", 1);
    const Platform::Json::Node answer = Testing::ParseNode(AskText(Alice, BagText()));
    const Platform::Json::Node* bag = answer.Find("bag");
    ASSERT_NE(bag, nullptr);
    // A bare number is a count alone, while an array holds count, name and picture path. For
    // herb_h9 the key itself is sent as the name. The exact text also fixes the order of the
    // entries.
    EXPECT_EQ(
        Platform::Json::ToJson(*bag),
        R"({"wood":3,"herb_h1":[2,"Тысячелистник","pics/herb_h1"],"herb_h9":[1,"herb_h9","pics/herb_h9"]})");
    // Without resources the key is still sent, holding an empty object.
    EXPECT_EQ(Platform::Json::ToJson(*Testing::ParseNode(AskText(Bob, BagText())).Find("bag")), "{}");
}

// Map 0 of the small world, whose forest holds trees and mushrooms.
class GatheredResourcesTest : public BagCommandsTest {
protected:
    // The seed decides what grows where, so one is looked up that puts a mushroom in the forest.
    GatheredResourcesTest() : BagCommandsTest(Testing::SeedWithKindInForest('m')) {}

    // Returns the first listed item whose type begins with the given letter. If there is none the
    // test is marked as failed and gets a blank row, so the steps that follow mean nothing then.
    ItemRow FirstInForest(ConnectionId who, char kind) {
        Send(who, R"({"cmd":"map","ch":"1","id":0,"pos":[-2,0,-2]})");
        const auto answer = APIResponse::GetResponseOfType<MapResponse>(link.Take(who).at(0));
        for (const ItemRow& row : answer.Items()) {
            if (row.type.front() == kind) {
                return row;
            }
        }
        ADD_FAILURE() << "no item of kind " << kind;
        return {};
    }
};

TEST_F(GatheredResourcesTest, AMushroomTakenAndATreeFelledEndUpAmongTheResources) {
    LogInAll();
    const ItemRow mushroom = FirstInForest(Bob, 'm');
    // A row's y goes into the third place of the position, with 0 in the middle.
    Send(Bob, R"({"cmd":"get","pos":[)" + std::to_string(mushroom.x) + ",0," + std::to_string(mushroom.y) +
                  R"(],"id":0,"ch":"1"})");
    ASSERT_EQ(TextOf(link.TakeNodes(Bob).at(0), "r"), "1");
    EXPECT_EQ(Bag().Resources("bob"), (std::vector<StoredResource>{{"mushroom", 1}}));

    const ItemRow tree = FirstInForest(Bob, 'w');
    // Moves Bob to one unit beside the tree before he starts work on it.
    Send(Bob, MoveText(tree.x + 1.0f, tree.y));
    Send(Bob, R"({"cmd":"start_craft","pos":[)" + std::to_string(tree.x) + ",0," + std::to_string(tree.y) +
                  R"(],"id":0,"ch":"1"})");
    link.Forget();
    // Work ends by the fixture's clock, not by real time. The clock jumps 20 seconds, and the
    // timers are then run by hand to let the felling finish and store the wood.
    clock.Time += std::chrono::seconds(20);
    server.OnTimers();
    EXPECT_EQ(Bag().Count("bob", "wood"), 1);
}

} // namespace
} // namespace TuvraServer
