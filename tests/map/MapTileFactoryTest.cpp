/*
 * Makes tiles through MapTileFactory from templates held in memory and checks where they stand,
 * how they are dressed and what is refused. A kind number picks a template name by its place in
 * the factory's settings, the library fetches that name's JSON from the fixture's map, and the
 * registry supplies the component types the JSON names. The types must therefore be registered
 * before the first Create. A last test needs no scene and checks the rules that follow from a
 * tile's type alone.
 */
#include "map/tiles/MapTileFactory.h"

#include "map/tiles/MapTile.h"
#include "map/tiles/TileComponents.h"
#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <map>

namespace Environment::Map {
namespace {

using Type = MapTile::MapTileType;

class MapTileFactoryTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> texts{
        {"plain", R"({ "components": [ { "type": "MapTile", "tileType": "ground" } ] })"},
        {"turned", R"({ "rotation": [10, 45, 0], "position": [1, 2, 3],
                        "components": [ { "type": "MapTile", "tileType": "road" } ] })"},
        // A switch without sets on the tile's own object and one on a part.
        {"bare", R"({ "name": "bare", "material": { "color": "#ffffff" },
                      "components": [ { "type": "MapTile" }, { "type": "WeatherMaterialSwitch" } ],
                      "children": [ { "name": "tuft", "material": { "color": "#00ff00" },
                                      "components": [ { "type": "WeatherMaterialSwitch",
                                                        "winter": [ { "color": "#ffffff" } ] } ] } ] })"},
        {"stone", R"({ "name": "stone", "mesh": { "primitive": "box" } })"},
    };
    Platform::Scene::Scene scene;
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::TemplateLibrary library{
        scene, registry, [this](const std::string& name) -> std::optional<std::string> {
            auto found = texts.find(name);
            return found == texts.end() ? std::nullopt : std::optional(found->second);
        }};
    // The place in this list is the kind: 0 plain, 1 bare, 2 stone, 3 turned. Kind 4 is the first
    // without a template.
    MapTileFactory factory{library, {{"plain", "bare", "stone", "turned"}}};
    SceneTests::LogCapture log;

    void SetUp() override { RegisterTileComponents(registry); }

    // Matches the message without an object name, so it counts the lines of every switch in the
    // scene.
    std::size_t MissingWinterLines() const { return log.Count("No Winter weather material on"); }
};

TEST_F(MapTileFactoryTest, PlacesTheKindsTemplateOnItsSquareTurnedAboutTheVerticalOnly) {
    // Grid place (10, -4) on squares of 5 units gives (50, 0, -20). The template's own position,
    // its 10 degree pitch and its 45 degree yaw must all give way to the values passed here.
    MapTile& tile = factory.Create(3, {10, -4}, 90, SeasonType::Summer);
    EXPECT_EQ(tile.TileType, Type::Road);
    const Platform::Scene::Vector3 position = tile.transform().Position();
    EXPECT_FLOAT_EQ(position.x, 50.0f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    EXPECT_FLOAT_EQ(position.z, -20.0f);
    const Platform::Scene::Vector3 angles = Platform::Scene::ToEuler(tile.transform().Rotation());
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    // A positive turn takes the tile's north (+z) to the east (+x).
    const Platform::Scene::Vector3 north = tile.transform().Rotation() * Platform::Scene::Vector3(0, 0, 1);
    EXPECT_NEAR(north.x, 1.0f, 1e-5f);
    EXPECT_NEAR(north.z, 0.0f, 1e-5f);
}

TEST_F(MapTileFactoryTest, DressesTheTileForTheSeasonAndLogsEachMissingSet) {
    MapTile& summer = factory.Create(1, {0, 0}, 0, SeasonType::Summer);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(summer.GetSeasonType(), SeasonType::Summer);

    MapTile& winter = factory.Create(1, {1, 0}, 0, SeasonType::Winter);
    EXPECT_EQ(log.Count("No Winter weather material on bare object"), 2u);
    // Equal to the count for the bare object alone, so the tuft, which has a winter set, logged
    // nothing.
    EXPECT_EQ(MissingWinterLines(), 2u);
    const auto* tuft =
        winter.transform().GetChild(0)->gameObject().GetComponent<Platform::Scene::MeshRenderer>();
    // The tuft starts as #00ff00 with no red, so a red of 1 shows that its winter colour was
    // applied.
    EXPECT_FLOAT_EQ(tuft->Material.Color.r, 1.0f);

    // Init dresses the tile again although the season has not changed, which adds the same two
    // lines: 2 + 2 = 4.
    winter.Init();
    EXPECT_EQ(MissingWinterLines(), 4u);
}

TEST_F(MapTileFactoryTest, RefusesKindsWithoutTemplateAndTemplatesWithoutTile) {
    EXPECT_THROW(factory.Create(4, {0, 0}, 0, SeasonType::Summer), TileError);
    EXPECT_THROW(factory.Create(255, {0, 0}, 0, SeasonType::Summer), TileError);
    // Written out instead of EXPECT_THROW because the message is compared too. Reaching
    // ADD_FAILURE means nothing was thrown.
    try {
        factory.Create(2, {0, 0}, 0, SeasonType::Summer);
        ADD_FAILURE() << "a template without MapTile made a tile";
    } catch (const TileError& error) {
        EXPECT_STREQ(error.what(), "template 'stone' of tile kind 2 has no MapTile");
    }
    // The stone template does exist, so its object can be made before the missing MapTile is
    // noticed. After one frame nothing of it may be left in the scene.
    scene.RunFrame(0.0f);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(MapTileType, SaysWhereCharactersWalkAndItemsAppear) {
    const struct {
        Type TileType;
        bool Walkable;
        bool AllowSpawn;
    } cases[] = {
        {Type::None, false, false},
        {Type::Ground, true, true},
        {Type::Road, true, false},
        {Type::Water, false, false},
    };
    for (const auto& c : cases) {
        const MapTile tile(c.TileType);
        EXPECT_EQ(tile.Walkable(), c.Walkable) << static_cast<int>(c.TileType);
        EXPECT_EQ(tile.AllowSpawn(), c.AllowSpawn) << static_cast<int>(c.TileType);
    }
}

} // namespace
} // namespace Environment::Map
