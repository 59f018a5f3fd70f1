/*
 * Builds the packaged tile templates through the factory that the game uses and checks their
 * behaviour, their collision surface and their seasonal colours. The fixture chains a component
 * registry, a template library and a tile factory over one scene, and SetUp fills the registry and
 * the palette before a test creates its first tile. One test casts rays at tiles set apart on the
 * map, the other compares the colours of tiles dressed for different seasons. Both finish by
 * requiring an empty log, so a template that loads with complaints fails even if its tile looks
 * right.
 */
#include "environment/scenery/SceneryComponents.h"
#include "environment/scenery/SceneryRandom.h"
#include "map/tiles/MapTile.h"
#include "map/tiles/MapTileFactory.h"
#include "map/tiles/TileComponents.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Environment::Map {
namespace {

using Type = MapTile::MapTileType;

// The packaged tile templates with the packaged palette, as the game scene reads them.
class TileTemplatesTest : public ::testing::Test {
protected:
    // Declaration order matters: the library is built on the scene and the registry, and the
    // factory on the library, so each has to come after what it refers to.
    Platform::Scene::Scene scene;
    Platform::Physics::PhysicsWorld physics{scene};
    Environment::Weather::SceneryRandom random;
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::TemplateLibrary library{
        scene, registry,
        Platform::Scene::TemplateLibrary::FolderSource(TUVRA_SOURCE_DIR "/assets/templates")};
    MapTileFactory factory{library, MapTileFactory::Settings::Packaged()};
    SceneTests::LogCapture log;

    void SetUp() override {
        RegisterTileComponents(registry);
        Environment::Weather::RegisterSceneryComponents(registry, {nullptr, &random});
        Platform::Physics::RegisterTemplateTypes(registry);
        std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
        std::stringstream text;
        text << file.rdbuf();
        library.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", text.str()));
    }

    // The colours of every drawn part, in hierarchy order.
    static std::vector<Platform::Scene::Color> Colours(const MapTile& tile) {
        // The colours are copied out, so a result can still be compared after further tiles have
        // been created.
        std::vector<Platform::Scene::Color> colours;
        for (const auto* renderer :
             tile.gameObject().GetComponentsInChildren<Platform::Scene::MeshRenderer>(true)) {
            colours.push_back(renderer->Material.Color);
        }
        return colours;
    }
};

TEST_F(TileTemplatesTest, EveryKindHasItsBehaviourAndGroundAtHeightZero) {
    // Indexed by tile kind, so the order must follow the factory's tile settings; the size check
    // below catches a kind added on one side alone.
    const Type types[] = {Type::Ground, Type::Ground, Type::Ground, Type::Ground, Type::Ground,
                          Type::Road,   Type::Road,   Type::Road,   Type::Road,   Type::Road,
                          Type::Water,  Type::Water,  Type::Water,  Type::Water,  Type::Water,
                          Type::Water,  Type::Water,  Type::Road,   Type::Ground};
    ASSERT_EQ(factory.GetSettings().Tiles.size(), std::size(types));
    for (std::uint8_t kind = 0; kind < std::size(types); ++kind) {
        // Three chunks between kinds puts tile centres 15 units apart, so the ray aimed beside one
        // tile cannot land on the next.
        const int x = kind * 3;
        // The angle cycles through 0, 90, 180 and 270, so kind 5 is made at 90 degrees and the
        // ground check also covers turned tiles.
        MapTile& tile =
            factory.Create(kind, {x, 2}, static_cast<std::int16_t>(90 * (kind % 4)), SeasonType::Summer);
        EXPECT_EQ(tile.TileType, types[kind]) << int(kind);
        EXPECT_EQ(tile.gameObject().Layer(), 8) << int(kind);
        // Rays down on the tile layer meet its top face at 0 anywhere on its square, and nothing beside it.
        for (const auto& [dx, dz] : {std::pair(0.0f, 0.0f), {2.4f, 2.4f}, {-2.4f, 1.0f}, {1.0f, -2.4f}}) {
            // A chunk is 5 units wide here, so its square reaches 2.5 from the centre: offsets of
            // 2.4 must hit and the 2.6 used below must miss.
            const auto hit = physics.Raycast({5.0f * x + dx, 10.0f, 10.0f + dz}, {0, -1, 0},
                                             Platform::Physics::PhysicsWorld::Unlimited, 1u << 8);
            ASSERT_TRUE(hit.has_value()) << int(kind);
            EXPECT_NEAR(hit->Point.y, 0.0f, 1e-4f) << int(kind);
            EXPECT_EQ(&hit->GameObject(), &tile.gameObject()) << int(kind);
        }
        EXPECT_FALSE(physics
                         .Raycast({5.0f * x + 2.6f, 10.0f, 12.6f}, {0, -1, 0},
                                  Platform::Physics::PhysicsWorld::Unlimited, 1u << 8)
                         .has_value())
            << int(kind);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TileTemplatesTest, EveryKindDressesForEverySeasonAndWinterChangesItsLook) {
    for (std::uint8_t kind = 0; kind < factory.GetSettings().Tiles.size(); ++kind) {
        const auto summer = Colours(factory.Create(kind, {0, 0}, 0, SeasonType::Summer));
        for (SeasonType season : {SeasonType::Spring, SeasonType::Autumn, SeasonType::Winter}) {
            const auto dressed = Colours(factory.Create(kind, {0, 0}, 0, season));
            // A season may recolour parts but not add or remove them, otherwise the lists would
            // not line up for comparison.
            ASSERT_EQ(dressed.size(), summer.size());
            // Spring and autumn may look like summer; a different look is demanded of winter
            // alone.
            if (season == SeasonType::Winter) {
                EXPECT_NE(dressed, summer) << "kind " << int(kind) << " looks the same in winter";
            }
        }
    }
    // The message after the check is evaluated only on failure, when the log has a first line to
    // show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

} // namespace
} // namespace Environment::Map
