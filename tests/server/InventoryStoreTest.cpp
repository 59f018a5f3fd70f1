/*
 * Tests the SQLite store that keeps each player's resources, items, worn places and starter kit.
 * The first three tests open the store on a file of their own, two of them after turning that file
 * back into an older version to see it upgraded on opening. The others share a fixture with a
 * fresh store and a test catalog. Several open a second InventoryStore on the same file, which
 * shows that a change was written to the database and not just held in memory.
 */
#include "server/inventory/InventoryStore.h"

#include "server/ServerTestSupport.h"
#include "server/TestItems.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/StoreSchema.h"

#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

TEST(InventoryStoreTest, CountsAddUpPerPlayerAndResourceNeverGoBelowZeroAndOutliveTheStore) {
    Testing::TempFolder folder;
    const auto file = folder.Path() / StoreSchema::FileName;
    {
        // The inner scope closes this store before the file is opened again, so the counts below
        // can come only from disk.
        InventoryStore bag(file);
        EXPECT_EQ(bag.Count("alice", "gold"), 0);
        bag.AddResource("alice", "gold", 10);
        bag.AddResource("alice", "gold", 5);
        bag.AddResource("alice", "wood", 2);
        // Taking from a resource the player never had leaves 0, not -3. In the same way wood goes
        // from 2 by -7 to 0, not to -5.
        bag.AddResource("bob", "gold", -3);
        bag.AddResource("alice", "wood", -7);
    }
    InventoryStore reopened(file);
    EXPECT_EQ(reopened.Count("alice", "gold"), 15);
    EXPECT_EQ(reopened.Count("alice", "wood"), 0);
    EXPECT_EQ(reopened.Count("bob", "gold"), 0);
    EXPECT_EQ(SqliteDatabase(file).UserVersion(), StoreSchema::Version);
}

TEST(InventoryStoreTest, AStoreOfTheVersionBeforeGainsTheTableAndKeepsItsRows) {
    Testing::TempFolder folder;
    const auto file = folder.Path() / StoreSchema::FileName;
    {
        SqliteDatabase database(file);
        StoreSchema::Upgrade(database, file);
        // An older store is imitated by building the current one, dropping the table that version
        // lacked and setting the number back. The item tables are left in place here, so the
        // upgrade also has to cope with tables that already exist.
        database.Execute("DROP TABLE inventory");
        database.Execute("INSERT INTO places (login, map, x, y, z) VALUES ('alice', 1, 2.0, 0.0, 3.0)");
        database.SetUserVersion(4);
    }
    // Opening the store is what runs the upgrade; the row put into places before it must still be
    // there afterwards.
    InventoryStore bag(file);
    bag.AddResource("alice", "gold", 1);
    EXPECT_EQ(bag.Count("alice", "gold"), 1);
    SqliteDatabase database(file);
    SqliteStatement places = database.Prepare("SELECT count(*) FROM places");
    ASSERT_TRUE(places.Step());
    EXPECT_EQ(places.Integer(0), 1);
}

TEST(InventoryStoreTest, AStoreOfTheVersionBeforeGainsTheItemTablesAndKeepsItsResources) {
    Testing::TempFolder folder;
    const auto file = folder.Path() / StoreSchema::FileName;
    {
        SqliteDatabase database(file);
        StoreSchema::Upgrade(database, file);
        // The same trick one version later: the resources table stays with its row, while the two
        // item tables go and have to be made again.
        database.Execute("DROP TABLE items");
        database.Execute("DROP TABLE starter_kits");
        database.Execute("INSERT INTO inventory (login, resource, count) VALUES ('alice', 'wood', 4)");
        database.SetUserVersion(5);
    }
    InventoryStore bag(file);
    EXPECT_EQ(bag.Count("alice", "wood"), 4);
    // Adding and wearing an item use the recreated table, so this fails if the version number was
    // raised without the table being made.
    const std::int64_t sword = bag.AddItem("alice", Testing::TestKind("sword", 7, 1, "right_hand"));
    EXPECT_TRUE(bag.Wear("alice", sword, "right_hand"));
    EXPECT_EQ(SqliteDatabase(file).UserVersion(), StoreSchema::Version);
}

// A bag on a fresh database with the test catalog's kinds at hand.
class BagItemsTest : public ::testing::Test {
protected:
    // The key must be in the test catalog, as the result of Find is dereferenced unchecked. The
    // reference points into the fixture's catalog and is good for the length of the test.
    const ItemKind& Kind(std::string_view key) const { return *catalog.Find(key); }

    // Gives the player's rows as short texts such as "potion_health x3", in the order Items lists
    // them, so that a test can compare kinds, counts and order at once without knowing the ids.
    std::vector<std::string> KindsOf(std::string_view login) {
        std::vector<std::string> kinds;
        for (const StoredItem& item : bag.Items(login)) {
            kinds.push_back(item.Kind + " x" + std::to_string(item.Count));
        }
        return kinds;
    }

    // The order of these members matters: the path is built from the folder and the store from the
    // path. Destruction runs backwards, so the store is closed before its folder goes.
    Testing::TempFolder folder;
    std::filesystem::path file = folder.Path() / StoreSchema::FileName;
    ItemCatalog catalog = Testing::TestItemCatalog();
    InventoryStore bag{file};
};

TEST_F(BagItemsTest, StackableKindsShareOneRowOthersGetOneRowEachAndEveryPlayerHisOwn) {
    const std::int64_t potions = bag.AddItem("alice", Kind("potion_health"), 2);
    // Two swords make two rows but give back one id, whose row holds a count of 1. Potions stack,
    // so the next call adds to the existing row, 2 + 1 = 3, and returns the same id.
    const std::int64_t lastSword = bag.AddItem("alice", Kind("sword"), 2);
    EXPECT_EQ(bag.AddItem("alice", Kind("potion_health")), potions);
    const std::int64_t bobsPotions = bag.AddItem("bob", Kind("potion_health"));
    EXPECT_NE(bobsPotions, potions);

    EXPECT_EQ(KindsOf("alice"), (std::vector<std::string>{"potion_health x3", "sword x1", "sword x1"}));
    EXPECT_EQ(KindsOf("bob"), (std::vector<std::string>{"potion_health x1"}));
    EXPECT_EQ(bag.Item("alice", lastSword), (StoredItem{lastSword, "sword", 1, std::nullopt}));
    EXPECT_EQ(bag.Item("bob", lastSword), std::nullopt) << "another player's item";

    InventoryStore reopened(file);
    EXPECT_EQ(reopened.Items("alice"), bag.Items("alice"));
}

TEST_F(BagItemsTest, RemovingTakesFromTheRowDropsItWhenEmptyAndRefusesMoreThanHeldOrOthersItems) {
    const std::int64_t potions = bag.AddItem("alice", Kind("potion_health"), 3);
    EXPECT_TRUE(bag.RemoveItem("alice", potions));
    EXPECT_EQ(bag.Item("alice", potions)->Count, 2);
    // Asking for more than is held takes nothing at all: with 2 left, a request for 5 is refused
    // and 2 remain. A count of 0 is refused too, and does not pass as a removal that did nothing.
    EXPECT_FALSE(bag.RemoveItem("alice", potions, 5));
    EXPECT_FALSE(bag.RemoveItem("bob", potions));
    EXPECT_FALSE(bag.RemoveItem("alice", potions, 0));
    EXPECT_EQ(bag.Item("alice", potions)->Count, 2);
    EXPECT_TRUE(bag.RemoveItem("alice", potions, 2));
    EXPECT_EQ(bag.Item("alice", potions), std::nullopt);
    // A new potion after the last one was used is a new row, under an id never used before: an id a
    // client still holds cannot reach it.
    EXPECT_NE(bag.AddItem("alice", Kind("potion_health")), potions);
}

TEST_F(BagItemsTest, APlaceHoldsOneWornItemOfItsPlayer) {
    const std::int64_t sword = bag.AddItem("alice", Kind("sword"));
    const std::int64_t dagger = bag.AddItem("alice", Kind("dagger"));
    const std::int64_t bobsSword = bag.AddItem("bob", Kind("sword"));

    EXPECT_TRUE(bag.Wear("alice", sword, "right_hand"));
    EXPECT_TRUE(bag.Wear("alice", sword, "right_hand")) << "where it is worn already";
    EXPECT_FALSE(bag.Wear("alice", dagger, "right_hand")) << "the place is taken";
    EXPECT_FALSE(bag.Wear("alice", bobsSword, "left_hand")) << "another player's item";
    // The dagger was refused above only because the right hand was taken, and that refusal left it
    // free to be worn elsewhere.
    EXPECT_TRUE(bag.Wear("alice", dagger, "left_hand"));
    EXPECT_TRUE(bag.Wear("bob", bobsSword, "right_hand")) << "places are per player";

    EXPECT_EQ(bag.WornIn("alice", "right_hand")->Id, sword);
    EXPECT_EQ(bag.Item("alice", dagger)->Worn, "left_hand");
    // Bob cannot take off what Alice wears, even with the right id. Taking an item off leaves it
    // in the bag with no place set, and frees the place.
    EXPECT_FALSE(bag.Unwear("bob", sword));
    EXPECT_TRUE(bag.Unwear("alice", sword));
    EXPECT_FALSE(bag.Unwear("alice", sword)) << "not worn any more";
    EXPECT_EQ(bag.WornIn("alice", "right_hand"), std::nullopt);
    EXPECT_EQ(bag.Item("alice", sword)->Worn, std::nullopt);
    EXPECT_EQ(InventoryStore(file).Item("alice", dagger)->Worn, "left_hand");
}

TEST_F(BagItemsTest, ResourcesListOnlyWhatIsHeldInTheOrderFirstGathered) {
    bag.AddResource("alice", "wood", 3);
    bag.AddResource("alice", "herb", 1);
    bag.AddResource("alice", "gold", 5);
    // This brings herb from 1 to 0, so it drops out of the list. Wood keeps its place ahead of
    // gold although it was added to last, and its two amounts are summed: 3 + 2 = 5.
    bag.AddResource("alice", "herb", -1);
    bag.AddResource("alice", "wood", 2);
    bag.AddResource("bob", "ore", 1);
    EXPECT_EQ(bag.Resources("alice"), (std::vector<StoredResource>{{"wood", 5}, {"gold", 5}}));
}

TEST_F(BagItemsTest, TheStarterKitIsGivenOnceEvenAfterItIsUsedUp) {
    EXPECT_TRUE(bag.GiveStarterKit("alice", catalog));
    EXPECT_EQ(KindsOf("alice"), (std::vector<std::string>{"sword x1", "potion_health x2"}));
    for (const StoredItem& item : bag.Items("alice")) {
        // Passing the row's own count empties it in one call, so the two potions go together.
        ASSERT_TRUE(bag.RemoveItem("alice", item.Id, item.Count));
    }
    // That the kit was given is remembered apart from the items themselves, and in the file: an
    // empty bag and a newly opened store still get no second one. Bob's kit does not depend on
    // Alice's.
    EXPECT_FALSE(InventoryStore(file).GiveStarterKit("alice", catalog));
    EXPECT_TRUE(bag.Items("alice").empty());
    EXPECT_TRUE(bag.GiveStarterKit("bob", catalog));
}

} // namespace
} // namespace TuvraServer
