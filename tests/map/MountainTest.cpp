/*
 * Builds mountains from templates, places them with Init and runs frames to see what they do to
 * the tiles below. Init measures the tile parts, draws a small lift from the random source and
 * raises the mountain so that its lowest part rests just above the ground, so a test that needs an
 * exact height sets the random source first. Hiding tiles happens later, while frames run with a
 * physics world on the scene. The fixture uses one small hill from memory; the last test puts
 * every packaged template through the same steps.
 */
#include "map/mountains/Mountain.h"

#include "map/mountains/MountainsProvider.h"
#include "map/tiles/MapTile.h"
#include "map/tiles/TileComponents.h"
#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/physics/BoxCollider.h"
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
#include <map>
#include <sstream>
#include <string>

namespace Environment::Map {
namespace {

using Platform::Scene::Vector3;

class MountainTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> texts{
        // A 10 x 40 x 10 tile part hanging below the origin, a part with a collider of its own, and a
        // decoration that is no tile part.
        {"hill",
         R"({ "name": "hill", "components": [ { "type": "Mountain", "reqClean": true } ], "children": [
            { "name": "rock", "position": [0, -20, 0], "mesh": { "primitive": "box", "size": [10, 40, 10] },
              "material": { "color": "#888888" }, "components": [ { "type": "MapTile" } ] },
            { "name": "ledge", "position": [0, -39, 0], "layer": 8, "material": { "color": "#888888" },
              "components": [ { "type": "MapTile" },
                              { "type": "BoxCollider", "size": [4, 1, 4] } ] },
            { "name": "cloud", "position": [0, 30, 0], "mesh": { "primitive": "box", "size": [50, 5, 50] },
              "material": { "color": "#ffffff" } } ] })"},
        {"tile", R"({ "layer": 8, "components": [ { "type": "MapTile", "tileType": "ground" },
                      { "type": "BoxCollider", "center": [0, -0.25, 0], "size": [5, 0.5, 5] } ] })"},
    };
    Platform::Scene::Scene scene;
    // Declared after the scene it is built on, so that it is destroyed before it.
    Platform::Physics::PhysicsWorld physics{scene};
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::TemplateLibrary library{
        scene, registry, [this](const std::string& name) -> std::optional<std::string> {
            auto found = texts.find(name);
            return found == texts.end() ? std::nullopt : std::optional(found->second);
        }};

    // The templates name types from all of these registrations, so they must be in place before
    // the first Instantiate.
    void SetUp() override {
        RegisterTileComponents(registry);
        Platform::Physics::RegisterTemplateTypes(registry);
        Mountain::RegisterTemplateType(registry);
    }

    // Makes a mountain of known height: the random source returns its upper limit, 0.06, so the
    // hill's origin stands at 40.06. Both the source and ReqClean are set before Init, and
    // ReqClean replaces the template's value.
    Mountain& Hill(const Vector3& at, bool clean = true) {
        Mountain& mountain = *library.Instantiate("hill").GetComponent<Mountain>();
        mountain.ReqClean = clean;
        mountain.SetRandom([](float, float max) { return max; });
        mountain.Init(at);
        return mountain;
    }

    // The tile's collider reaches 2.5 units to each side of (x, z) and from -0.5 up to 0, so its
    // top is level with the ground.
    Platform::Scene::GameObject& Tile(float x, float z) {
        Platform::Scene::GameObject& tile = library.Instantiate("tile");
        tile.transform().SetPosition({x, 0.0f, z});
        return tile;
    }

    void RunFor(float seconds) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.25 seconds is
        // five frames of 0.05, even if the fifth sum falls just short of 0.25.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            scene.RunFrame(0.05f);
        }
    }
};

TEST_F(MountainTest, StandsOnTheGroundRaisedByTheHeightOfItsTileParts) {
    Mountain& mountain = *library.Instantiate("hill").GetComponent<Mountain>();
    float low = 0.0f;
    float high = 0.0f;
    // Records the limits Init asks for and returns a value between them, so that the lift is known
    // to be 0.03.
    mountain.SetRandom([&](float min, float max) {
        low = min;
        high = max;
        return 0.03f;
    });
    // The height of 7 passed here has no effect: the mountain ends at 40 + 0.03.
    mountain.Init({100.0f, 7.0f, 50.0f});
    EXPECT_FLOAT_EQ(low, 0.01f);
    EXPECT_FLOAT_EQ(high, 0.06f);
    // The bounds are relative to the mountain and equal the rock's box, from -40 to 0. The cloud
    // is 50 wide and reaches up to 32.5, so counting it would change both the centre and the size.
    EXPECT_EQ(mountain.GetBounds().Center, Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(mountain.GetBounds().Size(), Vector3(10.0f, 40.0f, 10.0f));
    const Vector3 position = mountain.transform().Position();
    EXPECT_FLOAT_EQ(position.x, 100.0f);
    EXPECT_FLOAT_EQ(position.y, 40.03f);
    EXPECT_FLOAT_EQ(position.z, 50.0f);
    // Looks at the mountain's own object only, so the ledge's collider is not among them. The
    // template gives the root none; this one is added in code.
    const auto colliders = mountain.gameObject().GetComponents<Platform::Physics::BoxCollider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_TRUE(colliders[0]->IsTrigger());
    // The trigger sits 3 units lower than the bounds, from -43 to -3. With the origin at 40.03 its
    // underside is at -2.97, below the ground, so it passes through the colliders of the tiles
    // there.
    EXPECT_EQ(colliders[0]->Center(), Vector3(0.0f, -23.0f, 0.0f));
    EXPECT_EQ(colliders[0]->Size(), Vector3(10.0f, 40.0f, 10.0f));
}

TEST_F(MountainTest, TheLiftIsDrawnFromOneToSixHundredths) {
    // Leaves the default random source in place and draws from it repeatedly. The tolerance is for
    // float rounding, since values near 40 are only about 4e-6 apart.
    for (int i = 0; i < 20; ++i) {
        Mountain& mountain = *library.Instantiate("hill").GetComponent<Mountain>();
        mountain.Init({0.0f, 0.0f, 0.0f});
        const float lift = mountain.transform().Position().y - 40.0f;
        EXPECT_GE(lift, 0.01f - 1e-5f);
        EXPECT_LE(lift, 0.06f + 1e-5f);
    }
}

TEST_F(MountainTest, ACleaningMountainHidesTheTilesUnderTheMiddleOfItsBase) {
    // The base is 10 wide around x = 100, so its middle 70 % runs from 96.5 to 103.5. The edge
    // tile starts at 101.5 and reaches into it; the beside tile starts at 105 and does not.
    Platform::Scene::GameObject& under = Tile(100.0f, 50.0f);
    Platform::Scene::GameObject& edge = Tile(104.0f, 50.0f);   // reaches into the middle 70 %
    Platform::Scene::GameObject& beside = Tile(107.5f, 50.0f); // under the base, outside the middle
    Platform::Scene::GameObject& far = Tile(150.0f, 50.0f);
    Mountain& mountain = Hill({100.0f, 0.0f, 50.0f});
    RunFor(0.25f);
    // Tiles are switched off and not destroyed, so these references can still be read.
    EXPECT_FALSE(under.ActiveSelf());
    EXPECT_FALSE(edge.ActiveSelf());
    EXPECT_TRUE(beside.ActiveSelf());
    EXPECT_TRUE(far.ActiveSelf());
    // The ledge is on layer 8 and has a MapTile and a collider just like the ground tiles, and it
    // stands over the middle of the base. Being part of the mountain, it must stay.
    EXPECT_TRUE(mountain.transform().Find("ledge")->gameObject().ActiveSelf());

    // A tile built later under it goes at a later pass.
    Platform::Scene::GameObject& later = Tile(99.0f, 49.0f);
    RunFor(0.25f);
    EXPECT_FALSE(later.ActiveSelf());
}

TEST_F(MountainTest, AMountainThatDoesNotCleanLeavesTheTiles) {
    Platform::Scene::GameObject& under = Tile(100.0f, 50.0f);
    Hill({100.0f, 0.0f, 50.0f}, false);
    // Twice the time in which a cleaning mountain hides its tiles.
    RunFor(0.5f);
    EXPECT_TRUE(under.ActiveSelf());
}

TEST_F(MountainTest, RemoveDestroysTheMountain) {
    Mountain& mountain = Hill({0.0f, 0.0f, 0.0f});
    // Counted once the hill stands: its root, rock, ledge and cloud are the 4 objects that must be
    // gone after the frame.
    const std::size_t before = scene.ObjectCount();
    mountain.Remove();
    scene.RunFrame(0.05f);
    EXPECT_EQ(scene.ObjectCount(), before - 4);
}

// The packaged templates, with the packaged palette.
TEST(PackagedMountains, EverySubtypeStandsOnTheGroundAndDressesForEverySeason) {
    Platform::Scene::Scene scene;
    Platform::Physics::PhysicsWorld physics{scene};
    Platform::Scene::ComponentRegistry registry;
    RegisterTileComponents(registry);
    Platform::Physics::RegisterTemplateTypes(registry);
    Mountain::RegisterTemplateType(registry);
    Platform::Scene::TemplateLibrary library(
        scene, registry,
        Platform::Scene::TemplateLibrary::FolderSource(TUVRA_SOURCE_DIR "/assets/templates"));
    std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
    std::stringstream text;
    text << file.rdbuf();
    // Set before any template is instantiated, since the templates are dressed from it.
    library.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", text.str()));
    // The empty last argument is the source of the mountain list. It is not needed, because this
    // test makes mountains by subtype and does not call Initialize.
    MountainsProvider provider(MountainsProvider::Settings::Packaged(), library, {});
    SceneTests::LogCapture log;

    int cleaning = 0;
    ASSERT_EQ(MountainsProvider::Settings::Packaged().Mountains.size(), 14u);
    for (int subtype = 0; subtype < 14; ++subtype) {
        Mountain& mountain = provider.InstantiateObject(0, subtype);
        cleaning += mountain.ReqClean ? 1 : 0;
        // Returning the lower limit fixes the lift at 0.01, the height that the checks below
        // expect the feet of the mountains to have.
        mountain.SetRandom([](float min, float) { return min; });
        mountain.Init({60.0f * subtype, 0.0f, 0.0f});
        EXPECT_GT(mountain.GetBounds().Size().y, 10.0f) << subtype;
        float lowest = 1e9f;
        for (const MapTile* part : mountain.gameObject().GetComponentsInChildren<MapTile>()) {
            const auto* renderer = part->gameObject().GetComponent<Platform::Scene::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << subtype;
            const Bounds box = Bounds::OfRenderer(*renderer);
            // Keeps the lowest underside of the parts, in world space. Checking it after the loop
            // also catches a mountain that floats as a whole, with no part below 1 for the check
            // inside the loop to see.
            lowest = std::min(lowest, box.Min().y);
            const std::string name = part->gameObject().Name();
            // A part near the ground stands on it: one a little above it hangs in the air.
            if (box.Min().y < 1.0f) {
                EXPECT_NEAR(box.Min().y, 0.01f, 1e-3f) << subtype << " " << name;
            }
            // A flat part is ground the mountain stands on; any thickness is a step over the tiles
            // around its foot, seen as a line across them.
            if (box.Size().y < 0.5f) {
                EXPECT_NEAR(box.Max().y, 0.01f, 1e-3f) << subtype << " " << name;
            }
        }
        EXPECT_NEAR(lowest, 0.01f, 1e-3f) << subtype;
        // A switch without a set for a season logs a line, so the empty log at the end shows that
        // the parts have sets for these three seasons.
        for (SeasonType season : {SeasonType::Spring, SeasonType::Autumn, SeasonType::Winter}) {
            for (auto* weather : mountain.gameObject().GetComponentsInChildren<WeatherMaterialSwitch>()) {
                weather->TryChangeSeasonType(season);
            }
        }
    }
    // Both sorts must occur among the packaged templates, those that clear the ground and those
    // that leave it.
    EXPECT_GT(cleaning, 0);
    EXPECT_LT(cleaning, 14);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace Environment::Map
