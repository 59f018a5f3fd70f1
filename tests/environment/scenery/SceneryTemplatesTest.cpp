/*
 * Loads scenery templates from the asset folder and checks how they behave once a scene runs them.
 * The fixture fills a component registry, hands it to a template library together with the
 * palette, and each test then instantiates a template and advances the scene by short frames. The
 * pruning, scattering and seasonal switching happen inside those frames, so the expectations are
 * read after RunFrame. The captured log serves as a second check: a template that loads and runs
 * as intended leaves it empty.
 */
#include "environment/scenery/BillboardScript.h"
#include "environment/scenery/ForestSeasons.h"
#include "environment/scenery/SceneryComponents.h"
#include "environment/scenery/SceneryRandom.h"
#include "environment/scenery/Spawn.h"
#include "map/objects/MapObjectTypes.h"
#include "map/tiles/TileComponents.h"
#include "platform/input/InputState.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Environment::Weather {
namespace {

// The packaged templates with the packaged palette and the world's component types.
class SceneryTemplatesTest : public ::testing::Test {
protected:
    // Component types go into the registry before a test instantiates a template. The scenery
    // components get pointers to the fixture's keyboard and random source, so a key pressed on
    // that keyboard reaches them.
    void SetUp() override {
        Map::RegisterTileComponents(registry);
        Map::Object::RegisterMapObjectTypes(registry);
        Platform::Physics::RegisterTemplateTypes(registry);
        RegisterSceneryComponents(registry, {&keyboard, &random});
        std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
        std::stringstream text;
        text << file.rdbuf();
        library.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", text.str()));
    }

    // Members are destroyed in reverse order, so the keyboard and random source, which the
    // registry was given by address, outlive the scene and library declared below them.
    SceneTests::LogCapture log;
    Platform::Input::InputState keyboard;
    SceneryRandom random;
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::Scene scene;
    Platform::Physics::PhysicsWorld physics{scene};
    Platform::Scene::TemplateLibrary library{
        scene, registry,
        Platform::Scene::TemplateLibrary::FolderSource(TUVRA_SOURCE_DIR "/assets/templates")};
};

TEST_F(SceneryTemplatesTest, GroundTilesKeepSomeSwayingBillboardsScatteredOnTheirSquare) {
    for (const char* tile : {"tiles/grass", "tiles/flower_meadow", "tiles/forest_floor"}) {
        SCOPED_TRACE(tile);
        Platform::Scene::GameObject& made = library.Instantiate(tile);
        made.transform().SetPosition({50.0f, 0.0f, 50.0f});
        // Counted before the first frame, because that frame destroys the pieces that lose their
        // draw. The count afterwards must be smaller but not zero.
        const std::size_t candidates = made.GetComponentsInChildren<Spawn>(true).size();
        scene.RunFrame(0.02f);
        const auto kept = made.GetComponentsInChildren<Spawn>(true);
        EXPECT_GT(kept.size(), 0u);
        EXPECT_LT(kept.size(), candidates);
        for (const Spawn* piece : kept) {
            const Platform::Scene::Vector3 local = piece->transform().LocalPosition();
            // Local coordinates leave out the tile's own place at (50, 0, 50). The limit is a
            // radius: a piece at x 1.5, z 2.0 lies exactly 2.5 away and still passes.
            EXPECT_LE(std::hypot(local.x, local.z), 2.5f);
            EXPECT_NE(piece->gameObject().GetComponent<BillboardScript>(), nullptr);
            for (const auto* part :
                 piece->gameObject().GetComponentsInChildren<Platform::Scene::MeshRenderer>(true)) {
                EXPECT_TRUE(part->Material.Sway);
            }
        }
    }
    // front() runs only when the expectation fails, so it is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(SceneryTemplatesTest, TheForestGladeFindsEveryPieceAndTheWinterKeyCoversItInSnow) {
    Platform::Scene::GameObject& glade = library.Instantiate("scenery/forest_glade");
    scene.RunFrame(0.02f);
    auto& forest = *glade.GetComponent<ForestSeasons>();
    EXPECT_EQ(forest.CurrentLook(), ForestSeasons::Summer);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    for (const auto* pair :
         {&forest.MossyRocks, &forest.FallenTrunks, &forest.FallenBranches, &forest.Mushrooms}) {
        // Index 0 holds the summer piece and index 1 its winter counterpart. Both must be set
        // before they are dereferenced below.
        ASSERT_TRUE((*pair)[0] && (*pair)[1]);
        EXPECT_TRUE((*pair)[0]->ActiveSelf());
        EXPECT_FALSE((*pair)[1]->ActiveSelf());
    }
    // The key press alone changes nothing that is checked here; the next frame reads it and swaps
    // the pieces.
    keyboard.KeyDown(Platform::Input::Key::Digit3);
    scene.RunFrame(0.02f);
    EXPECT_EQ(forest.CurrentLook(), ForestSeasons::Winter);
    EXPECT_TRUE(forest.TerrainWinter->ActiveSelf());
    EXPECT_FALSE(forest.TerrainSummer->ActiveSelf());
    EXPECT_TRUE(forest.MossyRocks[1]->ActiveSelf());
}

} // namespace
} // namespace Environment::Weather
