/*
 * Runs the orbit camera through single scene frames and checks its place, its turning by drags,
 * its pitch limits, its behaviour outside the gameplay state, its screen rays and its way of
 * avoiding walls. The fixture's Frame feeds one step of pointer input and then runs the scene. Yaw
 * and Pitch give the angles the drags have reached, while the transform shows those the last frame
 * was placed with, one frame behind for a drag. The wall cases build their own scene with physics,
 * because the fixture has none.
 */
#include "characters/cameras/OrbitCamera.h"

#include "characters/IObstacle.h"
#include "core/fsm/ApplicationFSM.h"
#include "gameplay/GameplayTestSupport.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::Vector2;
using Platform::Scene::Vector3;
using Tests::QuietState;

constexpr Vector2 Screen{1280.0f, 720.0f};

class OrbitCameraTest : public ::testing::Test {
protected:
    OrbitCameraTest() {
        Platform::Scene::GameObject& object = scene.CreateObject("Main Camera");
        object.AddComponent<Platform::Scene::Camera>().FieldOfView = 50.0f;
        orbit = &object.AddComponent<OrbitCamera>();
        orbit->Construct({.Player = player,
                          .ApplicationFsm = fsm,
                          .GameplayState = gameplay,
                          .Input = input,
                          .Events = &events,
                          .ScreenSize = [] { return Screen; }});
        // The camera follows the player just in the state passed as GameplayState, so without this
        // change the frames of the tests would not move it.
        fsm.ChangeState(gameplay);
    }

    // One frame in which the held pointer moved by `delta` pixels (nothing held for a zero delta).
    void Frame(Vector2 delta = Vector2(0.0f)) {
        // Each dragging frame presses at (400, 300) again before moving, so equal deltas in a row
        // add up in full instead of cancelling out: eight frames of 100 pixels make 800 pixels.
        input.BeginFrame();
        if (delta != Vector2(0.0f)) {
            input.PointerDown({400.0f, 300.0f});
            input.PointerMove(Vector2(400.0f, 300.0f) + delta);
        } else {
            // Releasing at the present position ends the drag without a movement of its own.
            input.PointerUp(input.PointerPosition());
        }
        scene.RunFrame(0.02f);
    }

    // The angles the camera is placed with, which differ from Yaw and Pitch in the frame of a
    // drag.
    Vector3 Euler() const { return orbit->transform().EulerAngles(); }

    Platform::Scene::Scene scene;
    Tests::StandingPlayer player;
    QuietState gameplay;
    QuietState chat;
    Base::AppFSM::ApplicationFSM fsm;
    Platform::Input::InputState input;
    Tests::PointerOver events;
    OrbitCamera* orbit = nullptr;
};

TEST_F(OrbitCameraTest, StandsDistanceBehindAPivotOneUnitAboveThePlayer) {
    player.At = {10.0f, 2.0f, -4.0f};
    orbit->Distance = 6.0f;
    orbit->SetAngles(90.0f, 0.0f);
    Frame();
    // Yaw 90 looks along +x, so the camera stands 6 units towards -x of the pivot (10, 3, -4).
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(orbit->transform().Position(), {4.0f, 3.0f, -4.0f}))
        << orbit->transform().Position().x << " " << orbit->transform().Position().y;
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(orbit->transform().Forward(), {1.0f, 0.0f, 0.0f}));
}

TEST_F(OrbitCameraTest, ADragShowsOneFrameLateAtHalfADegreePerPixel) {
    // 10 pixels at half a degree each give a yaw of 5, which Yaw reports at once.
    Frame({10.0f, 0.0f});
    EXPECT_FLOAT_EQ(orbit->Yaw(), 5.0f);
    EXPECT_NEAR(Euler().y, 0.0f, 1e-3f) << "the frame of the drag is placed with the old angles";
    // A frame with nothing held: it adds no turn and places the camera with the angles of the
    // frame before.
    Frame();
    EXPECT_NEAR(Euler().y, 5.0f, 1e-3f);

    // Dragging down (pixels grow downwards) pitches the camera down onto the player.
    Frame({0.0f, 8.0f});
    EXPECT_FLOAT_EQ(orbit->Pitch(), 4.0f);
    Frame();
    EXPECT_NEAR(Euler().x, 4.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, PitchStopsAtItsLimitsWhileYawRunsOnUnwrapped) {
    struct Case {
        const char* Name;
        Vector2 Drag;
        int Frames;
        float Yaw;
        float Pitch;
    };
    // The cases run on one camera, so their order matters. Three frames of 50 degrees stop at 80;
    // five frames of -50 from there stop at -20; eight frames of 50 then bring the yaw to 400
    // while the pitch stays at the -20 left by the case before.
    const Case cases[] = {
        {"down far beyond the top limit", {0.0f, 100.0f}, 3, 0.0f, 80.0f},
        {"up far beyond the bottom limit", {0.0f, -100.0f}, 5, 0.0f, -20.0f},
        {"round more than a whole turn", {100.0f, 0.0f}, 8, 400.0f, -20.0f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.Frames; ++i) {
            Frame(c.Drag);
        }
        EXPECT_FLOAT_EQ(orbit->Pitch(), c.Pitch) << c.Name;
        EXPECT_FLOAT_EQ(orbit->Yaw(), c.Yaw) << c.Name;
    }
}

TEST_F(OrbitCameraTest, OutsideTheGameplayStateNeitherFollowsNorTurns) {
    Frame();
    const Vector3 before = orbit->transform().Position();
    fsm.ChangeState(chat);
    player.At = {30.0f, 0.0f, 30.0f};
    // This drag would turn the camera by 20 degrees on both axes if it counted. The idle frame
    // after it is needed because a drag shows one frame late.
    Frame({40.0f, 40.0f});
    Frame();
    EXPECT_EQ(orbit->transform().Position(), before);
    EXPECT_FLOAT_EQ(orbit->Yaw(), 0.0f);

    fsm.ChangeState(gameplay);
    Frame();
    EXPECT_FLOAT_EQ(orbit->Yaw(), 0.0f) << "a drag in another state is not kept for later";
    // The player moved while the camera stood still, so the full distance from the new pivot shows
    // that following has resumed.
    EXPECT_NEAR(glm::distance(orbit->transform().Position(), player.At + Vector3(0.0f, 1.0f, 0.0f)),
                orbit->Distance, 1e-3f);
}

TEST_F(OrbitCameraTest, ADragThatBeganOnTheUIDoesNotTurn) {
    events.Over = true;
    Frame({30.0f, 0.0f});
    events.Over = false;
    // Written out instead of calling Frame, which would press again and begin a new drag off the
    // UI. The pointer is still held from the press on the UI, and its move from 430 to 480 would
    // be worth 25 degrees.
    input.BeginFrame();
    input.PointerMove({480.0f, 300.0f});
    scene.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(orbit->Yaw(), 0.0f) << "the slider's handle drags on while the pointer leaves it";
}

TEST_F(OrbitCameraTest, ScreenPointToRayPassesThroughWhatTheRendererDrawsThere) {
    player.At = {5.0f, 0.0f, 5.0f};
    orbit->Distance = 12.0f;
    orbit->SetAngles(35.0f, 30.0f);
    Frame();
    const auto& camera = *orbit->gameObject().GetComponent<Platform::Scene::Camera>();
    const Platform::Scene::Matrix4 viewProjection =
        Platform::Render::SceneRenderer::ViewProjection(camera, Screen.x / Screen.y);
    // The first point is the pivot itself, one unit above the player, which the camera looks at;
    // the others lie off the centre of the view.
    const Vector3 points[] = {{5.0f, 1.0f, 5.0f}, {2.0f, 0.0f, 9.0f}, {11.0f, 3.0f, 4.0f}};
    for (const Vector3& world : points) {
        const Platform::Scene::Vector4 clip = viewProjection * Platform::Scene::Vector4(world, 1.0f);
        const Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
        // Dividing by w gives coordinates from -1 to 1, which are mapped to pixels here. The y
        // axis is flipped because pixels grow downwards: 1 becomes row 0 and -1 becomes row 720,
        // while (0, 0) becomes the centre (640, 360).
        const Vector3 pixel{(ndc.x + 1.0f) * 0.5f * Screen.x, (1.0f - ndc.y) * 0.5f * Screen.y, 0.0f};
        const Platform::Scene::Ray ray = orbit->ScreenPointToRay(pixel);
        const Vector3 toPoint = glm::normalize(world - ray.Origin);
        // Both vectors have unit length, so this allows an angle of about a quarter of a degree
        // between the ray and the point.
        EXPECT_GT(glm::dot(toPoint, ray.Direction), 0.99999f) << world.x << " " << world.y << " " << world.z;
    }
    const Platform::Scene::Ray centre = orbit->ScreenPointToRay({Screen.x / 2.0f, Screen.y / 2.0f, 0.0f});
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(centre.Direction, orbit->transform().Forward()));
}

// A wall behind the player brings the camera forward to just in front of it; a trunk (an obstacle a
// walker goes round) and a wall off the line of sight leave it at its full distance.
TEST(OrbitCameraWallsTest, ComesForwardOnlyForSolidWallsBetweenItAndThePivot) {
    // An empty component is enough: being an IObstacle is what marks its object as something to go
    // round.
    struct Trunk final : Platform::Scene::Component, IObstacle {};
    struct Case {
        const char* Name;
        Vector3 WallAt;
        bool Obstacle;
        float ExpectedDistance;
    };
    // The camera looks along +z from z = -6 with the pivot at z = 0. The wall is one unit thick,
    // so centred at -4 its near face is at -3.5, and the camera stops at 3.5 less the margin. The
    // wall aside covers x from 3 to 7 and misses the line x = 0. The wall at the pivot has its
    // near face just 0.1 away, so the distance is held at MinDistance.
    const Case cases[] = {
        {"wall behind", {0.0f, 1.0f, -4.0f}, false, 4.0f - 0.5f - CameraOcclusion::SurfaceMargin},
        {"trunk behind", {0.0f, 1.0f, -4.0f}, true, 6.0f},
        {"wall aside", {5.0f, 1.0f, -4.0f}, false, 6.0f},
        {"wall at the pivot", {0.0f, 1.0f, -0.6f}, false, CameraOcclusion::MinDistance},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no wall of an earlier case is left standing in the way.
        Platform::Scene::Scene scene;
        Platform::Physics::PhysicsWorld physics(scene);
        Platform::Scene::GameObject& wall = scene.CreateObject("Wall");
        wall.transform().SetPosition(c.WallAt);
        wall.AddComponent<Platform::Physics::BoxCollider>().SetSize({4.0f, 4.0f, 1.0f});
        if (c.Obstacle) {
            wall.AddComponent<Trunk>();
        }
        Tests::StandingPlayer player;
        QuietState gameplay;
        Base::AppFSM::ApplicationFSM fsm;
        Platform::Input::InputState input;
        Platform::Scene::GameObject& object = scene.CreateObject("Main Camera");
        object.AddComponent<Platform::Scene::Camera>();
        auto& orbit = object.AddComponent<OrbitCamera>();
        // Unlike the fixture, this asks for AvoidWalls; no event system is given, as these cases
        // have no drags.
        orbit.Construct({.Player = player,
                         .ApplicationFsm = fsm,
                         .GameplayState = gameplay,
                         .Input = input,
                         .ScreenSize = [] { return Screen; },
                         .AvoidWalls = true});
        orbit.Distance = 6.0f;
        fsm.ChangeState(gameplay);
        scene.RunFrame(0.02f);
        const Vector3 pivot{0.0f, OrbitCamera::PivotHeight, 0.0f};
        EXPECT_NEAR(glm::distance(orbit.transform().Position(), pivot), c.ExpectedDistance, 1e-3f) << c.Name;
        EXPECT_NEAR(orbit.transform().Position().x, 0.0f, 1e-4f) << c.Name << ": it stays on its line";
    }
}

} // namespace
} // namespace TuvraClient::Gameplay
