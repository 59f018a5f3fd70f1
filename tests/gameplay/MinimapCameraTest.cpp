/*
 * Installs the minimap camera in a bare scene with a player the test can place, then checks where
 * the camera and its arrow stand after a frame and that the camera is left out of the search for
 * the main one. The player is moved and turned between frames, so the results show what the
 * minimap reads from it on a frame.
 */
#include "characters/cameras/MinimapCamera.h"

#include "gameplay/GameplayTestSupport.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::ApproximatelyEqual;
using Platform::Scene::Vector3;

TEST(MinimapCamera, HangsOverThePlayerLookingDownWithTheArrowPointingTheWayThePlayerFaces) {
    Platform::Scene::Scene scene;
    Tests::StandingPlayer player;
    MinimapCamera& minimap = MinimapCamera::Install(scene, player);
    // Moved after Install, so the checks below fail if the minimap keeps the position it was
    // installed with.
    player.At = {12.0f, 1.5f, -40.0f};
    struct Case {
        const char* Name;
        Vector3 Facing;
    };
    // The facings have unit length, as they are compared directly with the arrow's up axis;
    // 0.7071068 is one over the square root of two.
    const Case cases[] = {
        {"north", {0.0f, 0.0f, 1.0f}},
        {"east", {1.0f, 0.0f, 0.0f}},
        {"south-west", {-0.7071068f, 0.0f, -0.7071068f}},
    };
    for (const Case& c : cases) {
        player.Facing = c.Facing;
        scene.RunFrame(0.02f);
        // For the player at (12, 1.5, -40) the camera belongs at (12, 31.5, -40), and the arrow at
        // (12, 21.5, -40), ten units below it.
        EXPECT_TRUE(
            ApproximatelyEqual(minimap.transform().Position(), player.At + Vector3(0.0f, 30.0f, 0.0f)));
        EXPECT_TRUE(ApproximatelyEqual(minimap.transform().Forward(), {0.0f, -1.0f, 0.0f}));
        // North is the top of the minimap.
        EXPECT_TRUE(ApproximatelyEqual(minimap.transform().Up(), {0.0f, 0.0f, 1.0f}));
        const Platform::Scene::Transform& arrow = *minimap.Arrow();
        EXPECT_TRUE(ApproximatelyEqual(arrow.Position(), player.At + Vector3(0.0f, 20.0f, 0.0f))) << c.Name;
        // The arrowhead points along its up axis and lies flat, seen from above.
        EXPECT_TRUE(ApproximatelyEqual(arrow.Up(), c.Facing, 1e-3f)) << c.Name;
        // The absolute value accepts an arrow whose forward axis points straight up or straight
        // down; both lie flat.
        EXPECT_NEAR(std::abs(arrow.Forward().y), 1.0f, 1e-3f) << c.Name;
    }
}

TEST(MinimapCamera, DrawsIntoItsTextureAndIsNeverTheMainCamera) {
    Platform::Scene::Scene scene;
    Tests::StandingPlayer player;
    MinimapCamera& minimap = MinimapCamera::Install(scene, player);
    const auto* camera = minimap.gameObject().GetComponent<Platform::Scene::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->TargetTexture, MinimapCamera::TextureName);
    // The minimap's camera is the sole camera here, so a null result shows that it is passed over
    // rather than beaten by another.
    EXPECT_EQ(Platform::Scene::Camera::Main(scene), nullptr);
    auto& main = scene.CreateObject("Untagged view").AddComponent<Platform::Scene::Camera>();
    EXPECT_EQ(Platform::Scene::Camera::Main(scene), &main);
}

} // namespace
} // namespace TuvraClient::Gameplay
