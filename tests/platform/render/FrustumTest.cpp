/*
 * Checks view culling in two steps: a unit box placed by a matrix is wrapped in an axis-aligned
 * world box, and a frustum built from a camera's view-projection matrix says whether that box may
 * be seen. Placed makes the matrices for both tests, so the frustum cases also rest on the world
 * box being right.
 */
#include "platform/render/Frustum.h"

#include "platform/render/SceneRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace Platform::Render {
namespace {

using Scene::Matrix4;
using Scene::Vector3;

// The product applies the size first, then the turn, then the move. The size therefore runs along
// the box's own axes, and the position is neither turned nor scaled.
Matrix4 Placed(const Vector3& position, const Vector3& size, float turnDegreesAboutY = 0.0f) {
    return glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), position), glm::radians(turnDegreesAboutY),
                                  Vector3(0.0f, 1.0f, 0.0f)),
                      size);
}

TEST(WorldBoxTest, ReachesTheCornersOfATurnedAndScaledBox) {
    // A 2 x 1 x 4 box turned 90 degrees about y spans 4 along x and 2 along z.
    const WorldBox box = WorldBox::AroundUnitBox(Placed({1.0f, 2.0f, 3.0f}, {2.0f, 1.0f, 4.0f}, 90.0f));
    EXPECT_NEAR(box.Centre.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.Centre.y, 2.0f, 1e-5f);
    EXPECT_NEAR(box.Centre.z, 3.0f, 1e-5f);
    // Extents are half sizes: spans of 4, 1 and 2 give 2, 0.5 and 1.
    EXPECT_NEAR(box.Extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.Extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(box.Extents.z, 1.0f, 1e-5f);
}

// A camera at the origin looking along +z, 90 degrees wide and high, seeing from 1 to 100.
TEST(FrustumTest, KeepsWhatReachesIntoTheViewAndDropsTheRest) {
    Scene::Scene scene;
    Scene::Camera& camera = scene.CreateObject("Camera").AddComponent<Scene::Camera>();
    camera.FieldOfView = 90.0f;
    camera.NearClip = 1.0f;
    camera.FarClip = 100.0f;
    const Frustum frustum(SceneRenderer::ViewProjection(camera, 1.0f));
    struct Case {
        const char* Name;
        Vector3 Position;
        Vector3 Size;
        bool Kept;
    };
    // At depth 10 the view reaches 10 units to each side. A box 1 wide at x = -12 gets only to
    // -11.5 and is dropped; one 6 wide gets to -9 and is kept. Along z, 102 - 0.5 = 101.5 is past
    // the far plane at 100, while 100.4 - 0.5 = 99.9 is not. The box of 500 surrounds the view
    // with its corners outside, so a test of corners alone would lose it.
    const std::vector<Case> cases{
        {"straight ahead", {0.0f, 0.0f, 10.0f}, Vector3(1.0f), true},
        {"behind the camera", {0.0f, 0.0f, -10.0f}, Vector3(1.0f), false},
        {"beyond the far plane", {0.0f, 0.0f, 102.0f}, Vector3(1.0f), false},
        {"across the far plane", {0.0f, 0.0f, 100.4f}, Vector3(1.0f), true},
        {"before the near plane", {0.0f, 0.0f, 0.2f}, Vector3(0.5f), false},
        {"off to the left", {-12.0f, 0.0f, 10.0f}, Vector3(1.0f), false},
        {"off to the right", {12.0f, 0.0f, 10.0f}, Vector3(1.0f), false},
        {"above", {0.0f, 12.0f, 10.0f}, Vector3(1.0f), false},
        {"below", {0.0f, -12.0f, 10.0f}, Vector3(1.0f), false},
        {"centre outside, edge inside", {-12.0f, 0.0f, 10.0f}, {6.0f, 1.0f, 1.0f}, true},
        {"around the camera", {0.0f, 0.0f, 0.0f}, Vector3(500.0f), true},
        {"flat, straight ahead", {0.0f, 0.0f, 10.0f}, {3.0f, 0.0f, 3.0f}, true},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(frustum.MayContain(WorldBox::AroundUnitBox(Placed(item.Position, item.Size))), item.Kept)
            << item.Name;
    }
}

} // namespace
} // namespace Platform::Render
