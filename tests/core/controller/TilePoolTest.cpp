/*
 * Exercises the pool that keeps map tiles between rebuilds so they can be placed again instead of
 * being made anew. The order of use is UseSeason to set the season, Give to hand in tiles, Park to
 * hide them and cap their number, and TakePlaced to get one back by kind. A tile is identified to
 * the pool by its object's handle, so one destroyed elsewhere can be detected. Reuse depends on
 * kind and season both matching, and the drawn red value reveals which season's look a tile has.
 */
#include "core/controller/TilePool.h"

#include "map/tiles/MapTile.h"
#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace TilePoolTest {
namespace {

using Environment::Map::MapTile;
using Environment::Map::SeasonType;
using Environment::Map::WeatherMaterialSwitch;
using Platform::Scene::Material;
using Platform::Scene::Vector3;
using TuvraClient::Base::TilePool;

// The two values differ from each other and from the 0.1 and 0.3 used for the other sets, so a
// wrong set shows up as a wrong red.
constexpr float SummerRed = 0.5f;
constexpr float WinterRed = 0.4f;

class TilePoolFixture : public testing::Test {
protected:
    // A ground tile whose "ground" part is drawn red 0.5 in its own look and 0.4 in winter, made and
    // placed for `season` the way the tile factory does.
    MapTile& MakeTile(SeasonType season, const TuvraClient::Network::IntPoint& point = {0, 0}) {
        auto& object = Scene.CreateObject("grass");
        auto& ground = Scene.CreateObject("ground", &object);
        ground.AddComponent<Platform::Scene::MeshRenderer>().Material = Red(SummerRed);
        ground.AddComponent<WeatherMaterialSwitch>(
            SeasonType::Summer, WeatherMaterialSwitch::Materials{Red(0.1f)},
            WeatherMaterialSwitch::Materials{Red(0.3f)}, WeatherMaterialSwitch::Materials{Red(WinterRed)});
        auto& tile = object.AddComponent<MapTile>(MapTile::MapTileType::Ground);
        // Place comes last, when the renderer and the switch are there to take on the season's
        // look.
        tile.Place(point, 0, season);
        return tile;
    }

    static Material Red(float red) { return Material{Platform::Scene::Color(red, 0.0f, 0.0f, 1.0f), ""}; }

    // The renderer sits on the "ground" child and not on the tile's own object, hence the search
    // through the children.
    static float Shown(const MapTile& tile) {
        return tile.gameObject()
            .GetComponentInChildren<Platform::Scene::MeshRenderer>(true)
            ->Material.Color.r;
    }

    // Scene is declared before Pool because the pool is built on it and must be destroyed first.
    Platform::Scene::Scene Scene;
    TilePool Pool{Scene};
};

TEST_F(TilePoolFixture, AKeptTileComesBackHiddenUntilTakenThenPlacedTurnedAndShown) {
    Pool.UseSeason(SeasonType::Winter);
    MapTile& tile = MakeTile(SeasonType::Winter, {3, 4});
    Pool.Give(tile.gameObject().Handle(), 2, SeasonType::Winter);
    Pool.Park();
    EXPECT_FALSE(tile.gameObject().ActiveSelf()) << "a kept tile is neither drawn nor hit between rebuilds";

    EXPECT_EQ(Pool.TakePlaced(1, {0, 0}, 0), nullptr) << "only a tile of the same kind";
    // A tile step is 5 units, so {-7, 9} lands at x -35 and z 45. The tile was made at {3, 4},
    // which shows that the old place is overwritten.
    MapTile* taken = Pool.TakePlaced(2, {-7, 9}, 90);
    ASSERT_EQ(taken, &tile);
    EXPECT_TRUE(tile.gameObject().ActiveSelf());
    EXPECT_EQ(tile.transform().Position(), Vector3(-35.0f, 0.0f, 45.0f));
    // Turned by 90 degrees, the forward direction (0, 0, 1) points along positive x.
    const Vector3 east = tile.transform().Rotation() * Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(east.x, 1.0f, 1e-5f) << "the new direction replaces the old one";
    EXPECT_EQ(tile.GetSeasonType(), SeasonType::Winter);
    EXPECT_FLOAT_EQ(Shown(tile), WinterRed);
    EXPECT_EQ(Pool.TakePlaced(2, {0, 0}, 0), nullptr) << "taken once";
    // Removal from the scene is completed by a frame, so one is run before checking that the tile
    // handed out survives.
    Scene.RunFrame(0.0f);
    EXPECT_FALSE(tile.gameObject().IsDestroyed());
}

// A switch keeps the last set it was given: a winter tile placed again in summer would stay white.
TEST_F(TilePoolFixture, ATileOfAnotherSeasonIsNeverReused) {
    // Two paths are covered: a winter tile already parked when the season changes, and one handed
    // in after the change. Neither may come back in summer, and both are destroyed, not merely
    // skipped.
    Pool.UseSeason(SeasonType::Winter);
    MapTile& parked = MakeTile(SeasonType::Winter);
    Pool.Give(parked.gameObject().Handle(), 1, SeasonType::Winter);
    Pool.Park();
    Pool.UseSeason(SeasonType::Summer);
    MapTile& given = MakeTile(SeasonType::Winter);
    Pool.Give(given.gameObject().Handle(), 1, SeasonType::Winter);

    EXPECT_EQ(Pool.TakePlaced(1, {0, 0}, 0), nullptr);
    EXPECT_TRUE(parked.gameObject().IsDestroyed());
    EXPECT_TRUE(given.gameObject().IsDestroyed());
    EXPECT_FLOAT_EQ(Shown(MakeTile(SeasonType::Summer)), SummerRed) << "what a new summer tile shows";
}

TEST_F(TilePoolFixture, HiddenOrDestroyedTilesAreNotKept) {
    Pool.UseSeason(SeasonType::Summer);
    MapTile& hidden = MakeTile(SeasonType::Summer);
    hidden.gameObject().SetActive(false); // as a mountain hides the tiles under it
    MapTile& doomed = MakeTile(SeasonType::Summer);
    Scene.Destroy(doomed.gameObject());
    // Give destroys the hidden tile instead of keeping it, and must also cope with a handle whose
    // object is already marked as destroyed.
    Pool.Give(hidden.gameObject().Handle(), 1, SeasonType::Summer);
    Pool.Give(doomed.gameObject().Handle(), 1, SeasonType::Summer);
    EXPECT_TRUE(hidden.gameObject().IsDestroyed());
    EXPECT_EQ(Pool.TakePlaced(1, {0, 0}, 0), nullptr);

    // A kept tile destroyed by someone else while parked is skipped.
    MapTile& kept = MakeTile(SeasonType::Summer);
    Pool.Give(kept.gameObject().Handle(), 1, SeasonType::Summer);
    Pool.Park();
    // The pool still holds this handle after the frame has removed the object, so TakePlaced has
    // to check that the object exists before using it.
    Scene.Destroy(kept.gameObject());
    Scene.RunFrame(0.0f);
    EXPECT_EQ(Pool.TakePlaced(1, {0, 0}, 0), nullptr);
}

TEST_F(TilePoolFixture, ParkingKeepsAtMostOneAreaOfTiles) {
    Pool.UseSeason(SeasonType::Summer);
    // Five tiles more than the pool may keep, identical in kind and season, so that the limit
    // alone decides which ones go.
    for (std::size_t i = 0; i < TilePool::Capacity + 5; ++i) {
        Pool.Give(MakeTile(SeasonType::Summer).gameObject().Handle(), 1, SeasonType::Summer);
    }
    Pool.Park();
    EXPECT_EQ(Pool.Size(), TilePool::Capacity);
    Scene.RunFrame(0.0f);
    // Each tile is two objects, the "grass" parent and its "ground" child, so the five surplus
    // tiles take ten objects with them. The count is read after a frame because that is when
    // destroyed objects leave the scene.
    EXPECT_EQ(Scene.ObjectCount(), 2 * TilePool::Capacity) << "the tiles beyond it are destroyed";
    Pool.DestroyAll();
    Scene.RunFrame(0.0f);
    EXPECT_EQ(Scene.ObjectCount(), 0u);
}

} // namespace
} // namespace TilePoolTest
