#include "characters/MapNavigationProvider.h"

#include "map/tiles/MapTile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Environment::Map::MapTile;
using Platform::Scene::Vector3;
using TuvraClient::Gameplay::MapNavigationProvider;

// A field of tiles drawn as rows of text, the first row at the largest z: 'R' road, 'G' ground,
// 'W' water, '.' nothing. Column c and row r put a tile centre at x = 5c, z = 5 (rows - 1 - r).
class RoadField : public testing::Test {
protected:
    void Draw(const std::vector<std::string>& rows) {
        const int count = static_cast<int>(rows.size());
        for (int r = 0; r < count; ++r) {
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                AddTile(rows[r][c],
                        {5.0f * static_cast<float>(c), 0.0f, 5.0f * static_cast<float>(count - 1 - r)});
            }
        }
    }

    void AddTile(char kind, const Vector3& centre) {
        if (kind == '.') {
            return;
        }
        auto& tile = Scene.CreateObject("tile");
        tile.SetLayer(Platform::Scene::Layers::MapTiles);
        tile.transform().SetPosition(centre);
        // The collider sits on a child, as on the real tiles: the tile is found through the parents.
        auto& ground = Scene.CreateObject("ground", &tile);
        ground.SetLayer(Platform::Scene::Layers::MapTiles);
        ground.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<Platform::Physics::BoxCollider>().SetSize({5.0f, 1.0f, 5.0f});
        tile.AddComponent<MapTile>(kind == 'R'   ? MapTile::MapTileType::Road
                                   : kind == 'W' ? MapTile::MapTileType::Water
                                                 : MapTile::MapTileType::Ground);
    }

    Platform::Scene::Scene Scene;
    Platform::Physics::PhysicsWorld Physics{Scene};
    MapNavigationProvider Navigation{Scene};
};

constexpr Vector3 East{1.0f, 0.0f, 0.0f};
constexpr Vector3 North{0.0f, 0.0f, 1.0f};
constexpr Vector3 NorthEast{0.70710678f, 0.0f, 0.70710678f};
// Without a direction the point ahead is the player's own: the tile underfoot is nearest.
constexpr Vector3 Standing{0.0f};

TEST_F(RoadField, WalksAlongAStraightRoadTileByTile) {
    Draw({"RRRR"});
    auto first = Navigation.GetNextPoint({1.0f, 3.0f, 0.0f}, East);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, Vector3(5.0f, 0.0f, 0.0f)) << "the road tile nearest ahead, at its origin";
    EXPECT_EQ(Navigation.GetNextPoint(*first, East), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(RoadField, AtTheEndOfARoadTurnsBackOntoTheTileBehind) {
    Draw({"GRRG"});
    ASSERT_EQ(Navigation.GetNextPoint({10.0f, 0.0f, 0.0f}, Standing), Vector3(10.0f, 0.0f, 0.0f));
    // On the last road tile, the one returned last: ground lies ahead, the road only behind.
    EXPECT_EQ(Navigation.GetNextPoint({10.0f, 0.0f, 0.0f}, East), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(Navigation.GetNextPoint({5.0f, 0.0f, 0.0f}, -East), Vector3(10.0f, 0.0f, 0.0f))
        << "and back again: the tile it came from is a candidate once more";
}

TEST_F(RoadField, FailsAwayFromRoadsAndOnALoneRoadTileReturnedBefore) {
    Draw({"GGGGG", "GGGGW", "GGGGG", "GGGGR"});
    EXPECT_EQ(Navigation.GetNextPoint({5.0f, 0.0f, 10.0f}, East), std::nullopt) << "ground and water only";

    ASSERT_EQ(Navigation.GetNextPoint({20.0f, 0.0f, 0.0f}, North), Vector3(20.0f, 0.0f, 0.0f))
        << "the lone road tile under the player is a candidate the first time";
    EXPECT_EQ(Navigation.GetNextPoint({20.0f, 0.0f, 0.0f}, North), std::nullopt)
        << "then it is the one returned last";
}

struct CrossingCase {
    const char* Name;
    Vector3 Direction;
    Vector3 Expected;
};

class RoadCrossing : public RoadField, public testing::WithParamInterface<CrossingCase> {};

TEST_P(RoadCrossing, FromTheCentreTakesTheArmMostNearlyAhead) {
    Draw({".R.", "RRR", ".R."});
    const Vector3 centre{5.0f, 0.0f, 5.0f};
    ASSERT_EQ(Navigation.GetNextPoint(centre, Standing), centre);
    EXPECT_EQ(Navigation.GetNextPoint(centre, GetParam().Direction), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(, RoadCrossing,
                         testing::Values(CrossingCase{"North", North, {5.0f, 0.0f, 10.0f}},
                                         CrossingCase{"East", East, {10.0f, 0.0f, 5.0f}},
                                         CrossingCase{"South", -North, {5.0f, 0.0f, 0.0f}},
                                         // North and east arms equally near: the smaller dx wins.
                                         CrossingCase{"NorthEastTie", NorthEast, {5.0f, 0.0f, 10.0f}},
                                         // West and south arms equally near: dx -1 before dx 0.
                                         CrossingCase{"SouthWestTie", -NorthEast, {0.0f, 0.0f, 5.0f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoadField, ADiagonalRoadIsFollowed) {
    Draw({"..R", ".R.", "R.."});
    ASSERT_EQ(Navigation.GetNextPoint({5.0f, 0.0f, 5.0f}, Standing), Vector3(5.0f, 0.0f, 5.0f));
    EXPECT_EQ(Navigation.GetNextPoint({5.0f, 0.0f, 5.0f}, NorthEast), Vector3(10.0f, 0.0f, 10.0f));
}

} // namespace
