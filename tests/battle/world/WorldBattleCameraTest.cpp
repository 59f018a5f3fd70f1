/*
 * Checks how the battle camera orbits a fighter: where it stands for given angles and distance,
 * how pointer drags become yaw and pitch, and when a drag is ignored. The fixture builds a scene
 * with a shifted grid, a fighter and the camera, which share one pointer state. Tests drive it
 * through Frame, which feeds the pointer events and then runs the scene, and read back the
 * camera's angles and transform. A drag changes the angles in its own frame but the transform in
 * the next, so placement is checked one frame later.
 */
#include "battle/world/WorldBattleCamera.h"

#include "platform/input/InputState.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/IEventSystem.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace TuvraClient::WorldSpaceBattle {
namespace {

using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

struct PointerOver final : Platform::UI::IEventSystem {
    bool IsPointerOverUI() const override { return Over; }
    bool HasSelection() const override { return false; }
    bool Over = false;
};

// The camera in a grid moved away from the world's origin, orbiting a fighter standing in the grid.
class WorldBattleCameraTest : public ::testing::Test {
protected:
    WorldBattleCameraTest() {
        // The offset makes local and world positions differ: the fighter is at (2, 0, -1) in the
        // grid but at (102, -50, 19) in the world. A camera that mixed up the two spaces would
        // miss the expected places by far.
        grid.transform().SetPosition({100.0f, -50.0f, 20.0f});
        fighter.transform().SetLocalPosition({2.0f, 0.0f, -1.0f});
        Platform::Scene::GameObject& object = scene.CreateObject("BattleCamera", &grid);
        object.AddComponent<Platform::Scene::Camera>();
        camera = &object.AddComponent<WorldBattleCamera>();
        camera->Construct(
            {.Input = input, .Events = &events, .ScreenSize = [] { return Vector2(1280.0f, 720.0f); }});
    }

    // One frame in which the held pointer moved by `delta` pixels (nothing held for a zero delta).
    void Frame(Vector2 delta = Vector2(0.0f)) {
        // The input frame has to open before the pointer events are fed, and the scene runs last
        // so that the camera sees them in this same frame.
        input.BeginFrame();
        if (delta != Vector2(0.0f)) {
            input.PointerDown({400.0f, 300.0f});
            input.PointerMove(Vector2(400.0f, 300.0f) + delta);
        } else {
            // Releasing at the pointer's present position ends a drag without adding movement of
            // its own.
            input.PointerUp(input.PointerPosition());
        }
        scene.RunFrame(0.02f);
    }

    Vector3 LocalEuler() const { return camera->transform().LocalEulerAngles(); }

    // The scene stays declared above the two references below, whose initialisers create objects
    // in it; the fighter in turn needs the grid as its parent.
    Platform::Scene::Scene scene;
    Platform::Input::InputState input;
    PointerOver events;
    Platform::Scene::GameObject& grid = scene.CreateObject("Grid");
    Platform::Scene::GameObject& fighter = scene.CreateObject("Fighter", &grid);
    WorldBattleCamera* camera = nullptr;
};

TEST_F(WorldBattleCameraTest, StandsDistanceFromTheFighterInTheGridsOwnSpace) {
    camera->SetTarget(&fighter);
    camera->Distance = 4.0f;
    camera->SetAngles(90.0f, 0.0f);
    Frame();
    // Yaw 90 looks along +x: 4 units towards -x of the fighter's local position, no pivot height.
    EXPECT_TRUE(
        Platform::Scene::ApproximatelyEqual(camera->transform().LocalPosition(), {-2.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(camera->transform().Forward(), {1.0f, 0.0f, 0.0f}));

    // The centre of the screen looks at the fighter.
    const Platform::Scene::Ray centre = camera->ScreenPointToRay({640.0f, 360.0f, 0.0f});
    const Vector3 toFighter = glm::normalize(fighter.transform().Position() - centre.Origin);
    // A dot product above 0.99999 leaves about a quarter of a degree between the two directions.
    // Both are in world space, hence the fighter's world position above.
    EXPECT_GT(glm::dot(toFighter, centre.Direction), 0.99999f);
}

TEST_F(WorldBattleCameraTest, ADragShowsOneFrameLateAtHalfADegreePerPixel) {
    camera->SetTarget(&fighter);
    Frame({10.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->Yaw(), 5.0f);
    EXPECT_NEAR(LocalEuler().y, 0.0f, 1e-3f) << "the frame of the drag is placed with the old angles";
    Frame();
    EXPECT_NEAR(LocalEuler().y, 5.0f, 1e-3f);
    // The orbit at the default distance of 5, turned by 5 degrees: the offset (0, 0, -5) becomes
    // about (-0.44, 0, -4.98), which puts the camera near (1.56, 0, -5.98) in the grid.
    const Vector3 expected =
        Platform::Scene::Euler(0.0f, 5.0f, 0.0f) * Vector3(0.0f, 0.0f, -5.0f) + Vector3(2.0f, 0.0f, -1.0f);
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(camera->transform().LocalPosition(), expected));

    // Dragging down (pixels grow downwards) raises the camera to look down onto the fighter.
    Frame({0.0f, 8.0f});
    EXPECT_FLOAT_EQ(camera->Pitch(), 4.0f);
    Frame();
    EXPECT_NEAR(LocalEuler().x, 4.0f, 1e-3f);
}

TEST_F(WorldBattleCameraTest, PitchStopsAtItsLimitsWhileYawRunsOnUnwrapped) {
    camera->SetTarget(&fighter);
    struct Case {
        const char* Name;
        Vector2 Drag;
        int Frames;
        float Yaw;
        float Pitch;
    };
    // The cases run on one camera, so each starts from the angles the last one left. At 50 degrees
    // a frame, pitch goes 50, 80, 80, then 30, -20, -20 and stays there; the limit applies in
    // every frame, so overshoot is not stored. The third case leaves pitch at -20 and adds 8 times
    // 50 to yaw, giving 400.
    const Case cases[] = {
        {"down far beyond the top limit", {0.0f, 100.0f}, 3, 0.0f, 80.0f},
        {"up far beyond the bottom limit", {0.0f, -100.0f}, 5, 0.0f, -20.0f},
        {"round more than a whole turn", {100.0f, 0.0f}, 8, 400.0f, -20.0f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.Frames; ++i) {
            Frame(c.Drag);
        }
        EXPECT_FLOAT_EQ(camera->Pitch(), c.Pitch) << c.Name;
        EXPECT_FLOAT_EQ(camera->Yaw(), c.Yaw) << c.Name;
    }
}

TEST_F(WorldBattleCameraTest, WithoutAFighterItStaysWhereItIsAndAGoneFighterStopsIt) {
    camera->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Frame({20.0f, 0.0f});
    EXPECT_EQ(camera->transform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(camera->Yaw(), 0.0f) << "a drag with nothing to orbit is not kept for later";

    camera->SetTarget(&fighter);
    Frame();
    const Vector3 placed = camera->transform().LocalPosition();
    // From here the fighter reference must not be used; the camera has to notice the loss by
    // itself, first in a still frame and then in one with a drag.
    scene.Destroy(fighter);
    Frame();
    Frame({20.0f, 0.0f});
    EXPECT_EQ(camera->Target(), nullptr);
    EXPECT_EQ(camera->transform().LocalPosition(), placed);
}

TEST_F(WorldBattleCameraTest, ADragThatBeganOnTheUIDoesNotTurn) {
    camera->SetTarget(&fighter);
    events.Over = true;
    Frame({30.0f, 0.0f});
    events.Over = false;
    // Written out by hand because Frame would either press again, starting a new drag away from
    // the UI, or release. Here the press made over the UI is still held while the pointer moves on
    // to 460.
    input.BeginFrame();
    input.PointerMove({460.0f, 300.0f});
    scene.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(camera->Yaw(), 0.0f);
}

} // namespace
} // namespace TuvraClient::WorldSpaceBattle
