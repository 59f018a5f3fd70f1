/*
 * Checks that a cliff component hands one of three materials to its planes and that its quality
 * operations write to the scene's settings. The fixture builds a fresh scene for each test, with
 * one cliff and a separate renderer object for each plane slot. Most tests call an operation
 * directly and read the result at once, without running a frame; a frame is needed only where a
 * plane has to disappear first.
 */
#include "environment/scenery/SnowyCliffMaterialSwitch.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <gtest/gtest.h>

namespace Environment::Weather {
namespace {

struct SnowyCliffMaterialSwitchTest : ::testing::Test {
    SnowyCliffMaterialSwitchTest() {
        // The scene owns the component; the fixture keeps a plain pointer that is valid as long as
        // the scene keeps the object.
        cliff = &scene.CreateObject("cliff").AddComponent<SnowyCliffMaterialSwitch>();
        cliff->Material1 = {{0.5f, 0.5f, 0.5f, 1.0f}, "Textures/cliff_rock"};
        cliff->Material2 = {{0.9f, 0.9f, 1.0f, 1.0f}, "Textures/cliff_snow"};
        cliff->Material3 = {{0.7f, 0.7f, 0.8f, 1.0f}, "Textures/cliff_ice"};
        // The slots hold weak references, so a plane can be destroyed without the cliff being
        // told.
        for (auto& plane : cliff->PlaneRenderers) {
            plane = Platform::Scene::MakeWeak(
                scene.CreateObject("plane").AddComponent<Platform::Scene::MeshRenderer>());
        }
    }

    Platform::Scene::Scene scene;
    SnowyCliffMaterialSwitch* cliff = nullptr;
};

TEST_F(SnowyCliffMaterialSwitchTest, EachTextureOperationGivesAllThreePlanesItsMaterial) {
    struct Case {
        std::function<void(SnowyCliffMaterialSwitch&)> Operation;
        const char* Texture;
    };
    // Texture1 comes last so that each operation has to replace the material left by the one
    // before; an operation that did nothing would still show the previous texture.
    for (const Case& c : {Case{[](SnowyCliffMaterialSwitch& s) { s.Texture2(); }, "Textures/cliff_snow"},
                          Case{[](SnowyCliffMaterialSwitch& s) { s.Texture3(); }, "Textures/cliff_ice"},
                          Case{[](SnowyCliffMaterialSwitch& s) { s.Texture1(); }, "Textures/cliff_rock"}}) {
        SCOPED_TRACE(c.Texture);
        c.Operation(*cliff);
        for (const auto& plane : cliff->PlaneRenderers) {
            EXPECT_EQ(plane->Material.Texture, c.Texture);
        }
    }
}

TEST_F(SnowyCliffMaterialSwitchTest, AMissingPlaneIsSkipped) {
    // The frame after Destroy lets the removal finish, so slot 1 is empty when Texture2 runs. The
    // planes on both sides of the gap are checked, which shows that the loop goes on past it.
    scene.Destroy(cliff->PlaneRenderers[1]->gameObject());
    scene.RunFrame(0.02f);
    cliff->Texture2();
    EXPECT_EQ(cliff->PlaneRenderers[0]->Material.Texture, "Textures/cliff_snow");
    EXPECT_EQ(cliff->PlaneRenderers[2]->Material.Texture, "Textures/cliff_snow");
}

TEST_F(SnowyCliffMaterialSwitchTest, QualityOperationsSetTheLevelAndTextureLimit) {
    struct Case {
        std::function<void(SnowyCliffMaterialSwitch&)> Operation;
        int Level;
        int TextureLimit;
    };
    // The two numbers run in opposite directions: the level rises from 0 to 5 while the texture
    // limit falls from 3 to 0. Levels 1 and 3 are not used by these operations.
    for (const Case& c : {Case{[](SnowyCliffMaterialSwitch& s) { s.LowQuality(); }, 0, 3},
                          Case{[](SnowyCliffMaterialSwitch& s) { s.MedQuality(); }, 2, 2},
                          Case{[](SnowyCliffMaterialSwitch& s) { s.HighQuality(); }, 4, 1},
                          Case{[](SnowyCliffMaterialSwitch& s) { s.UltraQuality(); }, 5, 0}}) {
        SCOPED_TRACE(c.Level);
        c.Operation(*cliff);
        EXPECT_EQ(scene.Quality().Level, c.Level);
        EXPECT_EQ(scene.Quality().TextureLimit, c.TextureLimit);
    }
}

} // namespace
} // namespace Environment::Weather
