/*
 * Checks how a billboard turns towards the main camera when a frame runs. The helpers build a
 * camera and a billboard in a scene, the test moves or turns something, and RunFrame lets the
 * script react before the angles are read. When locked, the heading follows the camera's angles;
 * when unlocked, the direction follows the camera's position.
 */
#include "environment/scenery/BillboardScript.h"

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Environment::Weather {
namespace {

using Platform::Scene::Vector3;

// Sets both the main camera tag and the camera component. The returned transform lets a test turn
// the camera between frames.
Platform::Scene::Transform& AddCamera(Platform::Scene::Scene& scene, const Vector3& position,
                                      const Vector3& angles) {
    Platform::Scene::GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag(Platform::Scene::Camera::MainCameraTag);
    object.AddComponent<Platform::Scene::Camera>();
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(angles);
    return object.transform();
}

// LockUpAxis keeps its default here, which the tests of the locked behaviour rely on; only the
// unlocked test changes it.
BillboardScript& AddBillboard(Platform::Scene::Scene& scene, const Vector3& angles) {
    Platform::Scene::GameObject& object = scene.CreateObject("tuft");
    object.transform().SetEulerAngles(angles);
    return object.AddComponent<BillboardScript>();
}

struct BillboardScriptTest : ::testing::Test {
    Platform::Scene::Scene scene;
};

TEST_F(BillboardScriptTest, LockedToTheUpAxisTakesTheCamerasHeadingPlus180AndKeepsItsTilt) {
    struct Case {
        float CameraHeading;
        float Expected;
    };
    // The last case wraps around: 270 + 180 = 450, which is 90 after a full turn is taken off.
    for (const Case& c : {Case{30.0f, 210.0f}, Case{0.0f, 180.0f}, Case{270.0f, 90.0f}}) {
        SCOPED_TRACE(c.CameraHeading);
        // Each case gets its own scene, so there is just one main camera in it; the fixture's
        // scene stays unused.
        Platform::Scene::Scene local;
        // The camera's tilt of 35 differs from the billboard's 10, so a script that copied the
        // camera's whole rotation would fail the check on x.
        AddCamera(local, {0.0f, 10.0f, -10.0f}, {35.0f, c.CameraHeading, 0.0f});
        BillboardScript& billboard = AddBillboard(local, {10.0f, 0.0f, 4.0f});
        local.RunFrame(0.02f);
        const Vector3 angles = billboard.transform().EulerAngles();
        EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
        EXPECT_NEAR(angles.y, c.Expected, 1e-3f);
        EXPECT_NEAR(angles.z, 4.0f, 1e-3f);
    }
}

TEST_F(BillboardScriptTest, FollowsTheCameraEveryFrame) {
    Platform::Scene::Transform& camera = AddCamera(scene, {0.0f, 10.0f, -10.0f}, {35.0f, 30.0f, 0.0f});
    BillboardScript& billboard = AddBillboard(scene, {0.0f, 0.0f, 0.0f});
    scene.RunFrame(0.02f);
    camera.SetEulerAngles({35.0f, 100.0f, 0.0f});
    scene.RunFrame(0.02f);
    // The heading of the second frame counts: 100 + 180 = 280, not the 210 of the first.
    EXPECT_NEAR(billboard.transform().EulerAngles().y, 280.0f, 1e-3f);
}

TEST_F(BillboardScriptTest, IsTurnedBackWhenItOrItsParentTurnsWhileTheCameraStaysStill) {
    AddCamera(scene, {0.0f, 10.0f, -10.0f}, {35.0f, 30.0f, 0.0f});
    Platform::Scene::GameObject& tile = scene.CreateObject("tile");
    BillboardScript& billboard = AddBillboard(scene, {0.0f, 0.0f, 0.0f});
    billboard.transform().SetParent(&tile.transform());
    scene.RunFrame(0.02f);
    // The camera has not moved since the last frame, so a script that acted only on camera changes
    // would leave the heading at 5.
    billboard.transform().SetEulerAngles({0.0f, 5.0f, 0.0f});
    scene.RunFrame(0.02f);
    EXPECT_NEAR(billboard.transform().EulerAngles().y, 210.0f, 1e-3f);
    // Turning the parent must not show in the result either: the expected heading is still 30 +
    // 180 = 210.
    tile.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    scene.RunFrame(0.02f);
    EXPECT_NEAR(billboard.transform().EulerAngles().y, 210.0f, 1e-3f);
}

TEST_F(BillboardScriptTest, UnlockedLooksStraightAtTheCamera) {
    AddCamera(scene, {0.0f, 10.0f, -10.0f}, {35.0f, 0.0f, 0.0f});
    BillboardScript& billboard = AddBillboard(scene, {0.0f, 0.0f, 0.0f});
    billboard.LockUpAxis = false;
    scene.RunFrame(0.02f);
    // The billboard stands at the origin, so the camera's position is also the direction to it.
    // Normalized, that is about (0, 0.707, -0.707), with an upward part that a turn about the up
    // axis alone could not give.
    const Vector3 toCamera = glm::normalize(Vector3(0.0f, 10.0f, -10.0f));
    const Vector3 forward = billboard.transform().Forward();
    EXPECT_NEAR(forward.x, toCamera.x, 1e-4f);
    EXPECT_NEAR(forward.y, toCamera.y, 1e-4f);
    EXPECT_NEAR(forward.z, toCamera.z, 1e-4f);
}

// With no camera to follow, the frame must run through and leave the heading at 45.
TEST_F(BillboardScriptTest, WithoutACameraStaysAsItIs) {
    BillboardScript& billboard = AddBillboard(scene, {0.0f, 45.0f, 0.0f});
    scene.RunFrame(0.02f);
    EXPECT_NEAR(billboard.transform().EulerAngles().y, 45.0f, 1e-3f);
}

} // namespace
} // namespace Environment::Weather
