/*
 * Tests MapProvider against real files in a temporary folder: the fixture writes two small maps,
 * and each test makes a provider that finds them through a ResourceLocator and reports loads to a
 * recording logger. The constructor already loads the first map of the list, so tests start with
 * its 8 chunks in the table, and ChangeMap or LoadMap then replaces them. Tests that need other
 * content rewrite a file before the load that should see it. The last tests cover reading the map
 * list from JSON.
 */
#include "map/provider/MapProvider.h"

#include "core/log/IAppLogger.h"
#include "map/MapTestFiles.h"
#include "map/data/MapFileReader.h"
#include "platform/json/JsonError.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace Environment::Map::Provider {
namespace {

using Environment::Map::Tests::MapBytes;
using Environment::Map::Tests::NumberedChunk;
using StorageTests::TempFolder;
using TuvraClient::Network::IntPoint;

// Keeps each message as its own string, because a string_view does not own its text and may not
// outlive the call. The lines stay in call order, which the tests compare.
class RecordingLogger : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view message) override { Lines.emplace_back(message); }
    std::vector<std::string> Lines;
};

// Walks the whole area, so the result shows both which chunks were found and in what order.
std::vector<IntPoint> Ids(const ChunkArea& area) {
    std::vector<IntPoint> ids;
    for (const Chunk& chunk : area) {
        ids.push_back(chunk.Id());
    }
    return ids;
}

// A packaged folder with two maps: "maps/a" (every chunk of the 3 x 3 block around (10, 10) but (10, 11),
// chunk (10, 10) with water) and "maps/b" (only chunk (0, 0)).
class MapProviderTest : public ::testing::Test {
protected:
    // The body runs after all members are initialized, so Write can already use _root here.
    MapProviderTest() {
        std::vector<Chunk> around;
        for (int x = 9; x <= 11; ++x) {
            for (int z = 9; z <= 11; ++z) {
                if (x != 10 || z != 11) {
                    // Chunk (10, 10) gets kinds 0 to 24 and the others 17 to 41. Only the first
                    // range counts as water in the tests below, so the kind that makes the
                    // difference is under 17.
                    around.push_back(NumberedChunk(x, z, x == 10 && z == 10 ? 0 : 17));
                }
            }
        }
        Write("maps/a.bytes", MapBytes(201, 201, around));
        Write("maps/b.bytes", MapBytes(1, 1, {NumberedChunk(0, 0, 20)}));
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        StorageTests::WriteFile(_root / name, std::string(bytes.begin(), bytes.end()));
    }

    MapProvider::Settings TwoMaps() const { return {{{"Первая", "maps/a"}, {"Вторая", "maps/b"}}}; }

    // Must stay declared before _resources, which is initialized from its path; members are built
    // in order of declaration and destroyed in reverse.
    TempFolder _root;
    StorageTests::LogCapture _engineLog;
    Platform::Storage::ResourceLocator _resources{_root.Path()};
    RecordingLogger _log;
};

TEST_F(MapProviderTest, LoadsTheFirstMapWhenMadeAndLogsEveryResourceLoaded) {
    MapProvider provider(TwoMaps(), _log, _resources);
    EXPECT_EQ(provider.Chunks().Size(), 8u);
    // Looks at the last chunk index of a 201-chunk map, 200, so a transformation built from the
    // wrong count would give another x.
    EXPECT_EQ(provider.GetTransformation().ChunkToWorldPos({200, 0}).x, 2498.0f) << "201 chunks: 200 steps";
    provider.ChangeMap(1);
    EXPECT_EQ(Ids(provider.IterateArea({0, 0}, 3)), (std::vector<IntPoint>{{0, 0}}));
    // One line for each load, including the one made by the constructor, with the name as listed
    // and without the .bytes ending.
    EXPECT_EQ(_log.Lines, (std::vector<std::string>{"maps/a", "maps/b"}));
    EXPECT_EQ(provider.GetMapName(0), "Первая");
    EXPECT_EQ(provider.GetMapName(1), "Вторая");
}

TEST_F(MapProviderTest, IteratesTheAreaXOuterZInnerSkippingMissingChunks) {
    MapProvider provider(TwoMaps(), _log, _resources);
    // Radius 1 covers x and z from 9 to 11. The walk goes from (10, 10) straight to (11, 9)
    // because (10, 11) is not in the map.
    EXPECT_EQ(
        Ids(provider.IterateArea({10, 10}, 1)),
        (std::vector<IntPoint>{{9, 9}, {9, 10}, {9, 11}, {10, 9}, {10, 10}, {11, 9}, {11, 10}, {11, 11}}));
    EXPECT_EQ(Ids(provider.IterateArea({10, 10}, 0)), (std::vector<IntPoint>{{10, 10}}));
    EXPECT_TRUE(Ids(provider.IterateArea({10, 11}, 0)).empty());
    // This block runs from 11 to 13 and meets the map only in its corner (11, 11).
    EXPECT_EQ(Ids(provider.IterateArea({12, 12}, 1)), (std::vector<IntPoint>{{11, 11}}));
    EXPECT_TRUE(Ids(provider.IterateArea({50, 50}, 2)).empty());
}

// An area holds no list of chunks made in advance: each step of the iterator asks the table as it
// is at that moment, so a reload during a walk changes what comes next.
TEST_F(MapProviderTest, AreaLooksChunksUpAsItReachesThem) {
    MapProvider provider(TwoMaps(), _log, _resources);
    ChunkArea area = provider.IterateArea({10, 10}, 1);
    auto walk = area.begin();
    EXPECT_EQ(walk->Id(), (IntPoint{9, 9}));
    Write("maps/a.bytes", MapBytes(201, 201, {NumberedChunk(9, 9), NumberedChunk(11, 11)}));
    // The iterator stands on (9, 9) while the table is refilled, and it is not dereferenced again
    // until it has moved on.
    provider.LoadMap("maps/a");
    ++walk;
    // Stops the test here if the walk has ended, since the next line dereferences the iterator.
    ASSERT_NE(walk, area.end());
    EXPECT_EQ(walk->Id(), (IntPoint{11, 11})) << "the chunks between are gone from the reloaded map";
    ++walk;
    EXPECT_EQ(walk, area.end());
}

TEST_F(MapProviderTest, ChangingToTheLoadedMapReadsItsFileAgain) {
    MapProvider provider(TwoMaps(), _log, _resources);
    Write("maps/a.bytes", MapBytes(201, 201, {NumberedChunk(0, 1)}));
    // Map 0 is already loaded; if the call were skipped for that reason, the table would keep its
    // 8 chunks.
    provider.ChangeMap(0);
    EXPECT_EQ(provider.Chunks().Size(), 1u);
    EXPECT_TRUE(provider.Chunks().Contains({0, 1}));
}

TEST_F(MapProviderTest, HeaderOnlyFileIsAMapWithoutChunks) {
    Write("maps/b.bytes", MapBytes(201, 201));
    MapProvider provider(TwoMaps(), _log, _resources);
    provider.ChangeMap(1);
    // The constructor had put 8 chunks of the first map in the table, so 0 also shows that they
    // were dropped.
    EXPECT_EQ(provider.Chunks().Size(), 0u);
    // Radius 100 around (100, 100) spans 0 to 200 both ways, the full grid of the header, and the
    // walk must pass over all of it to the end.
    EXPECT_TRUE(Ids(provider.IterateArea({100, 100}, 100)).empty());
}

TEST_F(MapProviderTest, ChunkWaterIsTheChunksOwnAndAMissingChunkIsAnError) {
    MapProvider provider(TwoMaps(), _log, _resources);
    EXPECT_TRUE(provider.ChunkContainsWater({10, 10}));
    EXPECT_FALSE(provider.ChunkContainsWater({9, 9}));
    // Chunk (10, 11) is the gap in the block. It throws instead of answering false, so callers
    // must know that the chunk exists before they ask.
    EXPECT_THROW(provider.ChunkContainsWater({10, 11}), std::out_of_range);
}

TEST_F(MapProviderTest, MapNumbersOffTheListAreErrors) {
    MapProvider provider(TwoMaps(), _log, _resources);
    // With two maps the valid numbers are 0 and 1, so -1 and 2 are the nearest ones outside.
    for (int map : {-1, 2, 100}) {
        EXPECT_THROW(provider.ChangeMap(map), std::out_of_range) << map;
        EXPECT_THROW(provider.GetMapName(map), std::out_of_range) << map;
    }
    EXPECT_EQ(provider.Chunks().Size(), 8u) << "a refused number loads nothing";
}

// Bad maps leave ChangeMap with an error; the table holds what was read before it, the log the name.
TEST_F(MapProviderTest, BadMapsFailKeepingTheChunksReadBefore) {
    std::vector<std::uint8_t> cut = MapBytes(201, 201, {NumberedChunk(1, 1), NumberedChunk(2, 2)});
    // Keeps the header, the whole first chunk, and the coordinates and one tile of the second,
    // which therefore still counts as a chunk.
    cut.resize(4 + 179 + 11);
    Write("maps/cut.bytes", cut);
    Write("maps/twice.bytes", MapBytes(201, 201, {NumberedChunk(1, 1), NumberedChunk(1, 1, 40)}));
    struct Case {
        const char* Resource;
        std::size_t Chunks;
    };
    // The count is 0 for the two names that yield no map, although the first map had just filled
    // the table: it is emptied even when nothing can be read.
    for (const Case& c :
         {Case{"maps/none", 0}, Case{"maps/cut", 2}, Case{"maps/twice", 1}, Case{"../a", 0}}) {
        SCOPED_TRACE(c.Resource);
        MapProvider provider({{{"Первая", "maps/a"}, {"Плохая", c.Resource}}}, _log, _resources);
        EXPECT_THROW(provider.ChangeMap(1), MapFileError);
        EXPECT_EQ(provider.Chunks().Size(), c.Chunks);
        // The logger is shared by all cases and each provider also logs its first map, so only the
        // last line belongs to this load.
        EXPECT_EQ(_log.Lines.back(), c.Resource);
    }
}

TEST_F(MapProviderTest, ABadFirstMapFailsTheConstructor) {
    EXPECT_THROW(MapProvider({{{"Нет", "maps/none"}}}, _log, _resources), MapFileError);
    // An empty list has no map 0 to load, which gives the same error type as a map number off the
    // list.
    EXPECT_THROW(MapProvider(MapProvider::Settings{}, _log, _resources), std::out_of_range);
}

TEST(MapProviderSettings, ReadsTheMapListInOrder) {
    const auto settings = MapProviderSettings::FromJson(
        R"({"maps":[{"name":"Столица","map":"maps/center"},{"name":"Юг","map":"maps/south"}]})");
    // The entries are indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(settings.maps.size(), 2u);
    EXPECT_EQ(settings.maps[0].name, "Столица");
    EXPECT_EQ(settings.maps[1].map, "maps/south");
}

// Well-formed JSON without a usable list (empty, absent, or an entry lacking its map) gives
// invalid_argument, while text that breaks off gives the parser's JsonError.
TEST(MapProviderSettings, RefusesListsItCannotUse) {
    EXPECT_THROW(MapProviderSettings::FromJson("{\"maps\":[]}"), std::invalid_argument);
    EXPECT_THROW(MapProviderSettings::FromJson("{}"), std::invalid_argument);
    EXPECT_THROW(MapProviderSettings::FromJson("{\"maps\":[{\"name\":\"Юг\"}]}"), std::invalid_argument);
    EXPECT_THROW(MapProviderSettings::FromJson("{\"maps\":"), Platform::Json::JsonError);
}

} // namespace
} // namespace Environment::Map::Provider
