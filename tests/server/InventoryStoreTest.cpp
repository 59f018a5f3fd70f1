#include "server/inventory/InventoryStore.h"

#include "server/ServerTestSupport.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/StoreSchema.h"

#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

TEST(InventoryStoreTest, CountsAddUpPerPlayerAndResourceNeverGoBelowZeroAndOutliveTheStore) {
    Testing::TempFolder folder;
    const auto file = folder.Path() / StoreSchema::FileName;
    {
        InventoryStore bag(file);
        EXPECT_EQ(bag.Count("alice", "gold"), 0);
        bag.AddResource("alice", "gold", 10);
        bag.AddResource("alice", "gold", 5);
        bag.AddResource("alice", "wood", 2);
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
        database.Execute("DROP TABLE inventory");
        database.Execute("INSERT INTO places (login, map, x, y, z) VALUES ('alice', 1, 2.0, 0.0, 3.0)");
        database.SetUserVersion(4);
    }
    InventoryStore bag(file);
    bag.AddResource("alice", "gold", 1);
    EXPECT_EQ(bag.Count("alice", "gold"), 1);
    SqliteDatabase database(file);
    SqliteStatement places = database.Prepare("SELECT count(*) FROM places");
    ASSERT_TRUE(places.Step());
    EXPECT_EQ(places.Integer(0), 1);
}

} // namespace
} // namespace TuvraServer
