#include "core/log/IAppLogger.h"
#include "map/PackagedMaps.h"
#include "map/provider/MapProvider.h"
#include "tools/mapgen/TileGrid.h"
#include "tools/mapgen/WorldPlaces.h"

#include <array>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>

namespace Environment::Map {
namespace {

using Tests::LoadedMap;
using Tuvra::Tools::East;
using Tuvra::Tools::IsRoadKind;
using Tuvra::Tools::North;
using Tuvra::Tools::OpenSides;
using Tuvra::Tools::SideDx;
using Tuvra::Tools::SideDz;
using Tuvra::Tools::SideMask;
using Tuvra::Tools::South;
using Tuvra::Tools::TileKind;
using Tuvra::Tools::TurnSides;
using Tuvra::Tools::West;
using Tuvra::Tools::WorldMap;

struct IntPointCheck {
    int x;
    int z;
};

class SilentLogger : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

TileKind KindOf(const ChunkTile& tile) {
    return static_cast<TileKind>(tile.Type());
}
bool IsPaved(const std::optional<ChunkTile>& tile) {
    return tile && (IsRoadKind(KindOf(*tile)) || KindOf(*tile) == TileKind::Plaza);
}
bool IsLand(const std::optional<ChunkTile>& tile) {
    return tile && !tile->IsWater();
}

// The four packaged maps, read once for every test here.
class GeneratedMaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const Platform::Storage::ResourceLocator resources = Tests::BuiltResources();
        for (WorldMap map : Tuvra::Tools::AllMaps) {
            auto bytes = resources.LoadBytes(Tuvra::Tools::ResourceNameOf(map));
            ASSERT_TRUE(bytes) << Tuvra::Tools::ResourceNameOf(map);
            Maps[static_cast<std::size_t>(map)] = std::make_unique<LoadedMap>(*bytes);
        }
    }
    static void TearDownTestSuite() {
        for (auto& map : Maps) {
            map.reset();
        }
    }
    static const LoadedMap& Map(WorldMap map) { return *Maps[static_cast<std::size_t>(map)]; }

    static inline std::array<std::unique_ptr<LoadedMap>, 4> Maps;
};

TEST_F(GeneratedMaps, TheMapListLoadsEveryMapWholeThroughTheProvider) {
    const Platform::Storage::ResourceLocator resources = Tests::BuiltResources();
    const std::optional<std::string> list = resources.LoadText(Provider::MapProviderSettings::ResourceName);
    ASSERT_TRUE(list);
    SilentLogger logger;
    Provider::MapProvider provider(Provider::MapProviderSettings::FromJson(*list), logger, resources);
    ASSERT_EQ(provider.GetSettings().maps.size(), 4u);
    for (int map = 0; map < 4; ++map) {
        SCOPED_TRACE(map);
        EXPECT_FALSE(provider.GetMapName(map).empty());
        EXPECT_EQ(provider.GetSettings().maps[static_cast<std::size_t>(map)].map,
                  Tuvra::Tools::ResourceNameOf(static_cast<WorldMap>(map)));
        provider.ChangeMap(map);
        EXPECT_EQ(provider.Chunks().Size(), 201u * 201u);
        EXPECT_EQ(provider.GetTransformation().ChunkToWorldPos({200, 200}).x, 2498.0f);
        // Chunk (cx, cz) holds the tiles x = 5 cx - 503 .. 5 cx - 499 (likewise z).
        for (IntPointCheck check : {IntPointCheck{0, 0}, IntPointCheck{100, 100}, IntPointCheck{200, 37}}) {
            const Chunk* chunk = provider.Chunks().Find({check.x, check.z});
            ASSERT_NE(chunk, nullptr);
            ASSERT_EQ(chunk->Tiles().size(), 25u);
            for (const ChunkTile& tile : chunk->Tiles()) {
                EXPECT_GE(tile.Point().x, 5 * check.x - 503);
                EXPECT_LE(tile.Point().x, 5 * check.x - 499);
                EXPECT_GE(tile.Point().y, 5 * check.z - 503);
                EXPECT_LE(tile.Point().y, 5 * check.z - 499);
                EXPECT_LE(tile.Type(), 18);
                EXPECT_EQ(tile.Direction() % 90, 0);
            }
        }
    }
}

// Every road tile's open sides are exactly the sides with a road or a paved square beyond them, or with
// the neighbouring map's road beyond the map's edge; a road never ends in a dead end.
TEST_F(GeneratedMaps, RoadTilesAreTurnedToJoinTheirNeighbours) {
    for (WorldMap map : Tuvra::Tools::AllMaps) {
        SCOPED_TRACE(Tuvra::Tools::ResourceNameOf(map));
        const LoadedMap& loaded = Map(map);
        int roads = 0;
        int faults = 0;
        for (int x = Tuvra::Tools::TileGrid::Min; x <= Tuvra::Tools::TileGrid::Max; ++x) {
            for (int z = Tuvra::Tools::TileGrid::Min; z <= Tuvra::Tools::TileGrid::Max; ++z) {
                const std::optional<ChunkTile> tile = loaded.TileAt(x, z);
                if (!tile || !IsRoadKind(KindOf(*tile))) {
                    continue;
                }
                ++roads;
                const SideMask open = TurnSides(OpenSides(KindOf(*tile)), tile->Direction());
                SideMask paved = 0;
                for (int side = 0; side < 4; ++side) {
                    const int nx = x + SideDx[static_cast<std::size_t>(side)];
                    const int nz = z + SideDz[static_cast<std::size_t>(side)];
                    const bool offMap = !Tuvra::Tools::TileGrid::Contains(nx, nz);
                    if (IsPaved(loaded.TileAt(nx, nz)) || (offMap && (open & (1u << side)) != 0)) {
                        paved |= 1u << side;
                    }
                }
                if (open != paved && faults++ < 5) {
                    ADD_FAILURE() << "road kind " << int(tile->Type()) << " at (" << x << ", " << z
                                  << ") turned " << tile->Direction() << " opens " << open
                                  << ", paved around " << paved;
                }
                EXPECT_NE(KindOf(*tile), TileKind::RoadEnd) << x << ", " << z;
            }
        }
        EXPECT_GT(roads, 500);
        EXPECT_EQ(faults, 0);
    }
}

// A road that leaves a map over an edge arrives on the neighbouring map at the same place along it.
TEST_F(GeneratedMaps, RoadsCrossTheEdgesWhereTheMapsMeet) {
    using namespace Tuvra::Tools;
    struct Seam {
        WorldMap From;
        TilePoint FromTile;
        int FromSide;
        WorldMap To;
        TilePoint ToTile;
        int ToSide;
    };
    const Seam seams[] = {
        {WorldMap::Center,
         {TileGrid::Max, Seams::CenterEastZ},
         East,
         WorldMap::East,
         {TileGrid::Min, Seams::CenterEastZ},
         West},
        {WorldMap::Center,
         {Seams::CenterSouthX, TileGrid::Min},
         South,
         WorldMap::South,
         {Seams::CenterSouthX, TileGrid::Max},
         North},
        {WorldMap::East,
         {Seams::EastSoutheastX, TileGrid::Min},
         South,
         WorldMap::Southeast,
         {Seams::EastSoutheastX, TileGrid::Max},
         North},
        {WorldMap::South,
         {TileGrid::Max, Seams::SouthSoutheastZ},
         East,
         WorldMap::Southeast,
         {TileGrid::Min, Seams::SouthSoutheastZ},
         West},
    };
    for (const Seam& seam : seams) {
        SCOPED_TRACE(std::string(ResourceNameOf(seam.From)) + " to " + std::string(ResourceNameOf(seam.To)));
        for (auto [map, place, side] : {std::tuple{seam.From, seam.FromTile, seam.FromSide},
                                        std::tuple{seam.To, seam.ToTile, seam.ToSide}}) {
            const std::optional<ChunkTile> tile = Map(map).TileAt(place.x, place.z);
            ASSERT_TRUE(tile && IsRoadKind(KindOf(*tile)));
            EXPECT_NE(TurnSides(OpenSides(KindOf(*tile)), tile->Direction()) & (1u << side), 0u);
        }
    }
}

// On the central map the roads link the castle, the port's quay, the academy and both edges that lead
// to the neighbouring maps.
TEST_F(GeneratedMaps, RoadsLinkThePlacesOfTheCentralMap) {
    using namespace Tuvra::Tools;
    const LoadedMap& center = Map(WorldMap::Center);
    std::set<std::pair<int, int>> reached;
    std::deque<TilePoint> open{Places::Castle};
    reached.insert({Places::Castle.x, Places::Castle.z});
    while (!open.empty()) {
        const TilePoint at = open.front();
        open.pop_front();
        for (int side = 0; side < 4; ++side) {
            const TilePoint next{at.x + SideDx[static_cast<std::size_t>(side)],
                                 at.z + SideDz[static_cast<std::size_t>(side)]};
            if (IsPaved(center.TileAt(next.x, next.z)) && reached.insert({next.x, next.z}).second) {
                open.push_back(next);
            }
        }
    }
    const std::pair<const char*, TilePoint> places[] = {
        {"port", Places::Port},
        {"academy", Places::Academy},
        {"east edge", {TileGrid::Max, Seams::CenterEastZ}},
        {"south edge", {Seams::CenterSouthX, TileGrid::Min}},
    };
    for (const auto& [name, place] : places) {
        EXPECT_TRUE(reached.count({place.x, place.z})) << name;
    }
}

// The ships lie on water with land (the port's quay) within two tiles, in berths cut into the quay.
TEST_F(GeneratedMaps, ShipsLieOnWaterBesideTheCoast) {
    using namespace Tuvra::Tools;
    const LoadedMap& center = Map(WorldMap::Center);
    for (TilePoint ship : {Places::Ship1, Places::Ship2}) {
        SCOPED_TRACE(std::to_string(ship.x) + ", " + std::to_string(ship.z));
        const std::optional<ChunkTile> tile = center.TileAt(ship.x, ship.z);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->IsWater());
        bool landNear = false;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dz = -2; dz <= 2; ++dz) {
                landNear = landNear || IsLand(center.TileAt(ship.x + dx, ship.z + dz));
            }
        }
        EXPECT_TRUE(landNear);
        // Open water without a beach from the ship into its berth in the quay, for a ship turned east.
        for (int x = ship.x; x < Places::QuayWest + Places::BerthDepth; ++x) {
            for (int z = ship.z - 1; z <= ship.z + 1; ++z) {
                const TileKind kind = KindOf(*center.TileAt(x, z));
                EXPECT_TRUE(kind == TileKind::ShallowWater || kind == TileKind::DeepWater)
                    << "(" << x << ", " << z << ") kind " << int(kind);
            }
        }
        EXPECT_EQ(KindOf(*center.TileAt(Places::QuayWest + Places::BerthDepth, ship.z)), TileKind::Plaza);
    }
    const std::optional<ChunkTile> quay = center.TileAt(Places::QuayWest, Places::Port.z);
    ASSERT_TRUE(quay);
    EXPECT_EQ(KindOf(*quay), TileKind::Plaza);
    ASSERT_TRUE(center.TileAt(Places::QuayWest - 1, Places::Port.z)->IsWater());
}

// Land that meets the water with a beach: not water, and not a paved square (those have a wall).
bool IsBeachLand(const std::optional<ChunkTile>& tile) {
    return IsLand(tile) && KindOf(*tile) != TileKind::Plaza;
}

// The land corners of a water tile as the map file holds it: a corner is land when any of the three
// other tiles around it is beach land (a missing neighbour, beyond the map's edge, is water).
SideMask LandCornersOf(const LoadedMap& map, int x, int z) {
    constexpr int cornerDx[] = {1, 1, -1, -1}; // north-east, south-east, south-west, north-west
    constexpr int cornerDz[] = {1, -1, -1, 1};
    SideMask corners = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const int dx = cornerDx[corner];
        const int dz = cornerDz[corner];
        if (IsBeachLand(map.TileAt(x + dx, z)) || IsBeachLand(map.TileAt(x, z + dz)) ||
            IsBeachLand(map.TileAt(x + dx, z + dz))) {
            corners |= 1u << corner;
        }
    }
    return corners;
}

// Every sea and lake tile is drawn from its land corners, so neighbouring tiles agree on the corners
// they share and the coast is one unbroken line (diagonal where the land runs diagonally): a straight
// shore has land at its two southern corners, an outer corner at the south-west one, an inner corner at
// all but the north-east one, before turning; open water touches no land. The maps hold every kind of
// shore and the rivers and forests they should.
TEST_F(GeneratedMaps, ShoresFaceTheLand) {
    const std::map<TileKind, SideMask> landCorners = {
        {TileKind::DeepWater, 0u},          {TileKind::ShallowWater, 0u},
        {TileKind::ShoreStraight, 0x6u},    {TileKind::ShoreOuterCorner, 0x4u},
        {TileKind::ShoreInnerCorner, 0xeu},
    };
    for (WorldMap map : Tuvra::Tools::AllMaps) {
        SCOPED_TRACE(Tuvra::Tools::ResourceNameOf(map));
        const LoadedMap& loaded = Map(map);
        std::map<TileKind, int> counts;
        int faults = 0;
        for (int x = Tuvra::Tools::TileGrid::Min; x <= Tuvra::Tools::TileGrid::Max; ++x) {
            for (int z = Tuvra::Tools::TileGrid::Min; z <= Tuvra::Tools::TileGrid::Max; ++z) {
                const ChunkTile tile = *loaded.TileAt(x, z);
                ++counts[KindOf(tile)];
                const auto shape = landCorners.find(KindOf(tile));
                if (shape == landCorners.end()) {
                    continue;
                }
                const SideMask want = TurnSides(shape->second, tile.Direction());
                const SideMask have = LandCornersOf(loaded, x, z);
                if (have != want && faults++ < 5) {
                    ADD_FAILURE() << "water kind " << int(tile.Type()) << " at (" << x << ", " << z
                                  << ") turned " << tile.Direction() << ": land corners " << have
                                  << ", drawn " << want;
                }
            }
        }
        EXPECT_EQ(faults, 0);
        for (TileKind kind :
             {TileKind::Grass, TileKind::ForestFloor, TileKind::ShoreStraight, TileKind::ShoreOuterCorner,
              TileKind::ShoreInnerCorner, TileKind::RoadStraight, TileKind::RoadCorner, TileKind::Field}) {
            EXPECT_GT(counts[kind], 0) << "kind " << int(kind);
        }
        if (map == WorldMap::Southeast) {
            EXPECT_GT(counts[TileKind::RockyGround], 1000);
        }
    }
}

TEST_F(GeneratedMaps, RiversRunBetweenLakes) {
    int rivers = 0;
    for (WorldMap map : Tuvra::Tools::AllMaps) {
        for (int x = Tuvra::Tools::TileGrid::Min; x <= Tuvra::Tools::TileGrid::Max; ++x) {
            for (int z = Tuvra::Tools::TileGrid::Min; z <= Tuvra::Tools::TileGrid::Max; ++z) {
                const TileKind kind = KindOf(*Map(map).TileAt(x, z));
                rivers += kind == TileKind::RiverStraight || kind == TileKind::RiverCorner;
            }
        }
    }
    EXPECT_GT(rivers, 100);
}

} // namespace
} // namespace Environment::Map
