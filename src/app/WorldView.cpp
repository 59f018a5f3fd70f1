/*
 * Gives the scene its light, its surroundings and its camera. Install adds the sun, then the
 * environment with background and fog, then the main camera with an orbit component on the same
 * object. It returns that orbit component, already placed, for the caller to use.
 */
#include "app/WorldView.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::Base {
namespace {

using Platform::Scene::Color;

// A late-morning sky: the fog is the sky's colour, so the world fades into it.
constexpr Color Sky{0.62f, 0.76f, 0.88f, 1.0f};

void AddSun(Platform::Scene::Scene& scene) {
    auto& sun = scene.CreateObject("Sun");
    // From the south-east, high enough for short shadows of light on the ground.
    sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    auto& light = sun.AddComponent<Platform::Scene::Light>();
    light.Color = {1.0f, 0.96f, 0.86f, 1.0f};
    light.Intensity = 1.0f;
}

void AddEnvironment(Platform::Scene::Scene& scene) {
    auto& environment = scene.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
    environment.Settings.Background = Sky;
    environment.Settings.Ambient = {0.42f, 0.44f, 0.50f, 1.0f};
    environment.Settings.Fog = true;
    environment.Settings.FogColor = Sky;
    environment.Settings.FogStart = WorldView::FogStart;
    environment.Settings.FogEnd = WorldView::FogEnd;
}

} // namespace

// The fog distances count on a camera at most 15 units from the player, so the caller has to keep
// distance within that.
Gameplay::OrbitCamera& WorldView::Install(Platform::Scene::Scene& scene,
                                          Gameplay::OrbitCamera::Dependencies dependencies, float distance) {
    AddSun(scene);
    AddEnvironment(scene);
    auto& object = scene.CreateObject("Main Camera");
    object.SetTag(Platform::Scene::Camera::MainCameraTag);
    auto& camera = object.AddComponent<Platform::Scene::Camera>();
    camera.FieldOfView = 50.0f;
    camera.NearClip = 0.5f;
    // 60 + 20 = 80 units, beyond the end of the fog, so things have faded out before the far plane
    // cuts them off.
    camera.FarClip = FogEnd + 20.0f;
    auto& orbit = object.AddComponent<Gameplay::OrbitCamera>();
    orbit.Construct(std::move(dependencies));
    orbit.Distance = distance;
    orbit.SetAngles(0.0f, StartPitch);
    // Comes last, so that it works from the dependencies, distance and angles set just above.
    orbit.Place();
    return orbit;
}

} // namespace TuvraClient::Base
