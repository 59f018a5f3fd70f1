/*
 * Checks the item world without a server, from the bottom up. ItemPlacer decides from seed, map
 * number and tile what grows where, MapItems holds the result by chunk and finds items by
 * position, World adds taking and timed returns over several maps, and WorldLoader builds a World
 * from files. Taken items stay in their chunk's list with Standing off, so positions in the list
 * are stable. World gets the time as an argument, so the tests run on made-up times and do not
 * wait.
 */
#include "map/data/ItemId.h"
#include "map/data/MapFileReader.h"
#include "map/data/MapFileWriter.h"
#include "platform/storage/ResourceLocator.h"
#include "server/ServerTestSupport.h"
#include "server/TestWorld.h"
#include "server/world/World.h"
#include "server/world/WorldLoader.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Environment::Map::Chunk;
using Environment::Map::ChunkTile;
using Testing::SmallWorldTable;

// A chunk of 25 tiles of the kind spread over a wide area, so the placement is seen on many tiles.
std::vector<WorldItem> ItemsOnKind(std::uint8_t kind, std::uint64_t seed = 7, int tiles = 4000) {
    // With the default 4000 tiles, i runs over a field of 200 by 20 tiles: i = 0 is tile (-100,
    // -10) and i = 3999 is tile (99, 9). No tile repeats, and tiles on which nothing grows are
    // left out of the result.
    std::vector<WorldItem> items;
    const ItemPlacer placer(seed, 0);
    for (int i = 0; i < tiles; ++i) {
        if (auto item = placer.ItemOn(ChunkTile(kind, {i % 200 - 100, i / 200 - 10}, 90))) {
            items.push_back(*item);
        }
    }
    return items;
}

// A letter that did not occur has no key. Callers use this: at() throws for a letter they expect
// to find, and count() shows that one is absent.
std::map<char, int> CountByLetter(const std::vector<WorldItem>& items) {
    std::map<char, int> counts;
    for (const WorldItem& item : items) {
        ++counts[item.Type.front()];
    }
    return counts;
}

TEST(ItemPlacerTest, RoadsPlazasWaterAndShoresGetNothing) {
    // Kind 18 is missing from this list on purpose of the next tests: it is among the kinds whose
    // items are checked there, as are 0 to 4.
    for (std::uint8_t kind : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 255}) {
        EXPECT_TRUE(ItemsOnKind(kind).empty()) << "kind " << int(kind);
    }
}

TEST(ItemPlacerTest, EachGroundKindGrowsItsOwnMix) {
    const auto forest = CountByLetter(ItemsOnKind(2));
    const auto rocky = CountByLetter(ItemsOnKind(4));
    const auto meadow = CountByLetter(ItemsOnKind(1));
    // Forest floor is dense with trees (about half its tiles) and has mushrooms, never stones.
    EXPECT_GT(forest.at('w'), 1600);
    EXPECT_GT(forest.at('m'), 100);
    EXPECT_EQ(forest.count('k'), 0u);
    // Rocky ground carries stones and ore.
    EXPECT_GT(rocky.at('k'), 800);
    // The ratio guards the mix and not only the amount: trees may grow here, but stones must
    // outnumber them more than ten to one.
    EXPECT_GT(rocky.at('k'), 10 * rocky.at('w'));
    // Meadows grow herbs.
    EXPECT_GT(meadow.at('h'), 400);
    // Chests are rare but do lie in forests.
    EXPECT_GT(forest.at('s'), 0);
    // Fewer than 40 on 4000 tiles means less than one tile in a hundred.
    EXPECT_LT(forest.at('s'), 40);
}

TEST(ItemPlacerTest, TypesAreThoseTheClientHasTemplatesFor) {
    // A type is a letter and a digit, and each letter has its own range of digits. A new type in
    // the placer needs an entry here.
    const std::set<std::string> known{"w0", "w1", "w2", "w3", "k0", "k1", "k2", "k3",
                                      "k4", "h0", "h1", "h2", "m0", "m1", "s0", "s1"};
    for (std::uint8_t kind : {0, 1, 2, 3, 4, 18}) {
        for (const WorldItem& item : ItemsOnKind(kind)) {
            EXPECT_TRUE(known.count(item.Type.Str())) << item.Type.Str();
        }
    }
}

TEST(ItemPlacerTest, ItemsStandInsideTheirTileOnExactHalves) {
    const ItemPlacer placer(11, 2);
    for (int x = -60; x < 60; ++x) {
        // Tiles run along a slanted line, so x and z differ and a mix-up of the two axes would
        // fail the bounds below.
        const ChunkTile tile(2, {x, 3 * x}, 0);
        const auto item = placer.ItemOn(tile);
        if (!item) {
            continue;
        }
        // Tile centres are 5 units apart, so tile x is centred on 5 * x, and tile z, being 3 * x,
        // on 15 * x. An offset of at most 1.5 keeps items of neighbouring tiles at least 2 units
        // apart along that axis.
        EXPECT_LE(std::abs(item->X - 5.0f * x), 1.5f);
        EXPECT_LE(std::abs(item->Z - 15.0f * x), 1.5f);
        // Doubling a multiple of one half gives a whole number. Halves are exact in a float and
        // survive the way through text, so positions can later be compared for equality.
        EXPECT_EQ(item->X * 2, std::round(item->X * 2));
        EXPECT_EQ(item->Z * 2, std::round(item->Z * 2));
        EXPECT_TRUE(item->Standing);
    }
}

TEST(ItemPlacerTest, TheSameSeedAndMapAgreeAndOthersDiffer) {
    const Environment::Map::ChunkTable table = SmallWorldTable();
    // The reference points into the table, so the table has to stay alive for as long as the
    // lambda below is used.
    const Chunk& forest = *table.Find({100, 100});
    // Turns a placement into texts, so two placements compare as whole lists and a failure prints
    // readable rows.
    const auto texts = [&](std::uint64_t seed, int map) {
        std::vector<std::string> out;
        for (const WorldItem& item : ItemPlacer(seed, map).ItemsOf(forest)) {
            out.push_back(std::to_string(item.X) + "," + std::to_string(item.Z) + "," + item.Type.Str());
        }
        return out;
    };
    EXPECT_EQ(texts(5, 0), texts(5, 0));
    EXPECT_NE(texts(5, 0), texts(6, 0));
    // The map number has to take part in the placement, or all maps sharing a table would carry
    // the same items.
    EXPECT_NE(texts(5, 0), texts(5, 1));
}

TEST(MapItemsTest, ChunksOfTheGridHoldTheirItemsAndOthersNone) {
    const MapItems items(SmallWorldTable(), ItemPlacer(3, 0));
    EXPECT_FALSE(items.ItemsIn({100, 100}).empty());
    EXPECT_TRUE(items.ItemsIn({101, 100}).empty()); // road
    EXPECT_TRUE(items.ItemsIn({100, 99}).empty());  // sea
    EXPECT_TRUE(items.ItemsIn({5, 5}).empty());     // no chunk in the file
    // Valid indexes here run from 0 to 200 on both axes. Unlike {5, 5}, which is inside the grid
    // but has no chunk, these lie outside it, and ItemsIn must answer with an empty list for both.
    for (const TuvraClient::Network::IntPoint off :
         {TuvraClient::Network::IntPoint{-1, 100}, {201, 0}, {0, 201}}) {
        EXPECT_FALSE(items.HasChunk(off));
        EXPECT_TRUE(items.ItemsIn(off).empty());
    }
    // The chunk a client asks for by its world position is the file's chunk.
    EXPECT_EQ(items.ChunkOf(-2.0f, -2.0f), (TuvraClient::Network::IntPoint{100, 100}));
    // 23 is 25 units further than -2, the width of one chunk, so only the x index moves on.
    EXPECT_EQ(items.ChunkOf(23.0f, -2.0f), (TuvraClient::Network::IntPoint{101, 100}));
}

TEST(MapItemsTest, FindNearTakesTheNearestStandingItemWithinTheRadius) {
    MapItems items(SmallWorldTable(), ItemPlacer(3, 0));
    // A copy and not a reference, so the values compared below do not depend on later changes to
    // the chunk.
    const WorldItem target = items.ItemsIn({100, 100}).front();
    // The result is empty when nothing is in reach. Otherwise it is a handle that At and
    // SetStanding accept.
    const auto exact = items.FindNear(target.X, target.Z, 2.0f);
    ASSERT_TRUE(exact);
    EXPECT_EQ(items.At(*exact).Id(), target.Id());
    // 2 units away is still within reach (items of one tile column are 5 apart, so none is nearer).
    const auto atTwo = items.FindNear(target.X + 2.0f, target.Z, 2.0f);
    ASSERT_TRUE(atTwo);
    EXPECT_EQ(items.At(*atTwo).Id(), target.Id());
    items.SetStanding(*exact, false);
    const auto afterTaking = items.FindNear(target.X, target.Z, 2.0f);
    // Another item may be within 2 units of the spot, so a hit is allowed as long as it is not the
    // one just taken.
    EXPECT_TRUE(!afterTaking || items.At(*afterTaking).Id() != target.Id());
    EXPECT_FALSE(MapItems().FindNear(0.0f, 0.0f, 2.0f));
}

TEST(MapItemsTest, NothingBeyondTheRadius) {
    const MapItems items(SmallWorldTable(), ItemPlacer(3, 0));
    // Far out at sea, and a point just past 2 units from every item.
    EXPECT_FALSE(items.FindNear(0.0f, -30.0f, 2.0f));
    for (const WorldItem& item : items.ItemsIn({100, 100})) {
        // A step of 2.01 is just past the radius. Another item may be closer to the shifted point,
        // hence the comparison of ids instead of a demand for no hit.
        const auto found = items.FindNear(item.X + 2.01f, item.Z, 2.0f);
        EXPECT_TRUE(!found || items.At(*found).Id() != item.Id());
    }
}

class WorldTest : public ::testing::Test {
protected:
    // Two maps with the same ground and seed but different map numbers, and a return time of 60
    // seconds. The item is copied out after the world is in place, so the tests can use its
    // position after it has been taken.
    WorldTest() {
        std::vector<MapItems> maps;
        maps.emplace_back(SmallWorldTable(), ItemPlacer(3, 0));
        maps.emplace_back(SmallWorldTable(), ItemPlacer(3, 1));
        world = World(std::move(maps), std::chrono::seconds(60));
        item = world.Map(0)->ItemsIn({100, 100}).front();
    }

    World world;
    WorldItem item;
    // A fixed time that has no relation to the real clock, so the due times in the tests come out
    // the same on every run.
    World::TimePoint start = std::chrono::system_clock::time_point(std::chrono::hours(1000));
};

TEST_F(WorldTest, ATakenItemIsGoneUntilItsTimeComesThenReturnsOnce) {
    const auto taken = world.Take(0, item.X, item.Z, start);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Id(), item.Id());
    // The item is still first in its chunk. Taking it clears the flag and does not remove the
    // entry.
    EXPECT_FALSE(world.Map(0)->ItemsIn({100, 100}).front().Standing);
    EXPECT_EQ(world.NextReturn(), start + std::chrono::seconds(60));
    EXPECT_TRUE(world.ReturnDue(start + std::chrono::seconds(59)).empty());
    const std::vector<ReturnedItem> back = world.ReturnDue(start + std::chrono::seconds(60));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Map, 0);
    EXPECT_EQ(back[0].Item.Id(), item.Id());
    EXPECT_TRUE(back[0].Item.Standing);
    EXPECT_TRUE(world.Map(0)->ItemsIn({100, 100}).front().Standing);
    // Asking again hours later gives nothing, because a return is used up when it is handed out.
    EXPECT_TRUE(world.ReturnDue(start + std::chrono::hours(5)).empty());
    EXPECT_FALSE(world.NextReturn());
}

TEST_F(WorldTest, MapsAreSeparateAndMapsOffTheListHaveNothing) {
    // Map 1 has its own placement: the same spot there holds another item or none.
    const auto onOther = world.Take(1, item.X, item.Z, start);
    EXPECT_TRUE(!onOther || onOther->Id() != item.Id() || onOther->Type != item.Type ||
                world.Map(0)->ItemsIn({100, 100}).front().Standing);
    EXPECT_TRUE(world.Map(0)->ItemsIn({100, 100}).front().Standing);
    // The world has maps 0 and 1. Numbers outside that range give an empty result here and a null
    // pointer from Map, so callers can pass on a number they received.
    EXPECT_FALSE(world.Take(2, item.X, item.Z, start));
    EXPECT_FALSE(world.Take(-1, item.X, item.Z, start));
    EXPECT_EQ(world.Map(2), nullptr);
}

TEST_F(WorldTest, ReturnsComeInTheOrderTheyAreDue) {
    const std::span<const WorldItem> all = world.Map(0)->ItemsIn({100, 100});
    ASSERT_GE(all.size(), 2u);
    ASSERT_TRUE(world.Take(0, all[1].X, all[1].Z, start));
    // MarkTaken gets the time of the return itself, whereas Take gets the time of taking and adds
    // the 60 seconds. The second item taken is thus due at 10 s and the first at 60 s, which is
    // why the order below is reversed.
    ASSERT_TRUE(world.MarkTaken(0, all[0].X, all[0].Z, start + std::chrono::seconds(10)));
    EXPECT_FALSE(world.MarkTaken(0, all[0].X, all[0].Z, start));        // already taken
    // Unlike Take, which accepts the nearest item within reach, MarkTaken needs the exact
    // position.
    EXPECT_FALSE(world.MarkTaken(0, all[0].X + 0.5f, all[0].Z, start)); // no item exactly there
    const std::vector<ReturnedItem> back = world.ReturnDue(start + std::chrono::hours(1));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Item.Id(), all[0].Id());
    EXPECT_EQ(back[1].Item.Id(), all[1].Id());
}

// Writes a table in the format of a map file: a header with the size of the grid, then the chunks
// that exist. Empty grid places are skipped.
std::vector<std::uint8_t> FileOf(const Environment::Map::ChunkTable& table) {
    std::vector<std::uint8_t> bytes;
    Environment::Map::MapFileWriter::AppendHeader(bytes, table.GridCountX(), table.GridCountZ());
    for (int x = 0; x < table.GridCountX(); ++x) {
        for (int z = 0; z < table.GridCountZ(); ++z) {
            if (const Chunk* chunk = table.Find({x, z})) {
                Environment::Map::MapFileWriter::AppendChunk(bytes, *chunk);
            }
        }
    }
    return bytes;
}

// Creates the parent folders first, as the test writes into a subfolder, and opens the file in
// binary mode so that no byte is changed as a line end.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(WorldLoaderTest, ReadsTheMapListAndFilesAndSurvivesMissingOrBadOnes) {
    const Testing::TempFolder folder;
    const std::vector<std::uint8_t> good = FileOf(SmallWorldTable());
    std::vector<std::uint8_t> cut = good;
    // Ten bytes fewer leave a valid header with an incomplete end, so the fault shows only while
    // the chunks are being read.
    cut.resize(cut.size() - 10);
    WriteFile(folder.Path() / "maps" / "good.bytes", good);
    WriteFile(folder.Path() / "maps" / "cut.bytes", cut);
    // The stream is a temporary and closes at the end of the statement, so the list is complete on
    // disk before Load reads it. Names in the list have no ".bytes" ending.
    std::ofstream(folder.Path() / "maps.json")
        << R"({"maps":[{"name":"A","map":"maps/good"},{"name":"B","map":"maps/cut"},{"name":"C","map":"maps/none"}]})";
    const Platform::Storage::ResourceLocator resources(folder.Path(), folder.Path());
    WorldOptions options;
    options.Seed = 3;
    const World world = WorldLoader::Load(resources, options);
    // Maps that could not be read keep their slot as empty maps. If they were dropped, the numbers
    // of the maps after them would shift.
    ASSERT_EQ(world.MapCount(), 3u);
    // The same ground placed directly with seed 3 and map number 0, to show that the loader passes
    // on the seed and the position in the list.
    const MapItems direct(SmallWorldTable(), ItemPlacer(3, 0));
    EXPECT_EQ(world.Map(0)->ItemCount(), direct.ItemCount());
    EXPECT_GT(direct.ItemCount(), 0u);
    EXPECT_EQ(world.Map(1)->ItemCount(), 0u);
    EXPECT_EQ(world.Map(2)->ItemCount(), 0u);
    // FromBytes reports the cut file by throwing. Load turns the same fault into an empty map.
    EXPECT_THROW(WorldLoader::FromBytes(cut, 3, 1), Environment::Map::MapFileError);
}

TEST(WorldLoaderTest, NoMapListMeansAnEmptyWorld) {
    const Testing::TempFolder folder;
    // The list is valid JSON, but "maps" is no array. The second half of the test has no list file
    // at all, and both must end in a world without maps.
    std::ofstream(folder.Path() / "maps.json") << R"({"maps": 5})";
    EXPECT_EQ(WorldLoader::Load(Platform::Storage::ResourceLocator(folder.Path()), {}).MapCount(), 0u);
    const Testing::TempFolder empty;
    EXPECT_EQ(WorldLoader::Load(Platform::Storage::ResourceLocator(empty.Path()), {}).MapCount(), 0u);
}

} // namespace
} // namespace TuvraServer
