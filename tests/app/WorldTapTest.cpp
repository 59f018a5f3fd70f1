#include "app/driver/WorldTap.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

namespace TuvraClient::Launcher {
namespace {

using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

// A camera 10 units above (0, 0, -10) looking at the origin, a 1280 x 720 window, and a raised tile (top
// at height 2) under (20, 0, 0).
class WorldTapTest : public testing::Test {
protected:
    WorldTapTest() {
        auto& eye = Scene.CreateObject("camera");
        eye.transform().SetPosition({0.0f, 10.0f, -10.0f});
        eye.transform().SetRotation(Platform::Scene::LookRotation(Vector3(0.0f, -1.0f, 1.0f)));
        eye.AddComponent<Platform::Scene::Camera>();
        Platform::UI::Canvas::Create(Scene).SetWindowSize({1280.0f, 720.0f});
        auto& tile = Scene.CreateObject("tile");
        Tile = &tile;
        tile.SetLayer(Platform::Scene::Layers::MapTiles);
        tile.transform().SetPosition({20.0f, 1.5f, 0.0f});
        tile.AddComponent<Platform::Physics::BoxCollider>().SetSize({5.0f, 1.0f, 5.0f});
    }

    Platform::Scene::Scene Scene;
    Platform::Physics::PhysicsWorld Physics{Scene};
    Platform::Scene::GameObject* Tile = nullptr;
};

TEST_F(WorldTapTest, TheLookedAtPointIsTheWindowsCentre) {
    const auto point = GroundPointOnScreen(Scene, 0.0f, 0.0f);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 640.0f, 0.01f);
    EXPECT_NEAR(point->y, 360.0f, 0.01f);
}

TEST_F(WorldTapTest, EastIsRightNearerIsLowerAndTheGroundHeightCounts) {
    const auto east = GroundPointOnScreen(Scene, 5.0f, 0.0f);
    const auto nearer = GroundPointOnScreen(Scene, 0.0f, -5.0f);
    ASSERT_TRUE(east && nearer);
    EXPECT_GT(east->x, 640.0f);
    EXPECT_GT(nearer->y, 360.0f) << "window y grows downwards";
    // The raised tile lifts its point up the screen; without it the point lies on height 0.
    const auto onTile = GroundPointOnScreen(Scene, 20.0f, 0.0f);
    Scene.Destroy(*Tile);
    Scene.RunFrame(0.0f);
    const auto onGround = GroundPointOnScreen(Scene, 20.0f, 0.0f);
    ASSERT_TRUE(onTile && onGround);
    EXPECT_LT(onTile->y, onGround->y - 1.0f);
}

TEST_F(WorldTapTest, APointBehindTheCameraOrNoCameraIsNowhere) {
    EXPECT_FALSE(GroundPointOnScreen(Scene, 0.0f, -30.0f));
    Platform::Scene::Scene empty;
    EXPECT_FALSE(GroundPointOnScreen(empty, 0.0f, 0.0f));
}

// A tap on an object aims at the middle of what it draws: here a post whose drawn part stands from
// height 0 to 4 above its origin, so the tap lands where (3, 2, 0) shows; an object drawing nothing is
// aimed at by its position.
TEST_F(WorldTapTest, AnObjectIsTappedAtTheMiddleOfWhatItDraws) {
    auto& post = Scene.CreateObject("post");
    post.transform().SetPosition({3.0f, 0.0f, 0.0f});
    auto& shaft = Scene.CreateObject("shaft", &post);
    shaft.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    shaft.AddComponent<Platform::Scene::MeshFilter>().Mesh = {Platform::Scene::PrimitiveType::Box,
                                                              {0.5f, 4.0f, 0.5f}};
    shaft.AddComponent<Platform::Scene::MeshRenderer>();
    const auto aimed = ObjectOnScreen(post);
    const auto middle = WorldPointOnScreen(Scene, {3.0f, 2.0f, 0.0f});
    ASSERT_TRUE(aimed && middle);
    EXPECT_NEAR(aimed->x, middle->x, 0.01f);
    EXPECT_NEAR(aimed->y, middle->y, 0.01f);

    auto& bare = Scene.CreateObject("bare");
    bare.transform().SetPosition({-2.0f, 1.0f, 3.0f});
    const auto atPosition = ObjectOnScreen(bare);
    const auto expected = WorldPointOnScreen(Scene, {-2.0f, 1.0f, 3.0f});
    ASSERT_TRUE(atPosition && expected);
    EXPECT_NEAR(atPosition->x, expected->x, 0.01f);
}

} // namespace
} // namespace TuvraClient::Launcher
