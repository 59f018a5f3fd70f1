#pragma once

#include "platform/scene/Math.h"

#include <optional>

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace TuvraClient::Launcher {

// The window's size in pixels as the canvases know it (the canvas reference size before they are told).
Platform::Scene::Vector2 WindowSizeOf(const Platform::Scene::Scene& scene);

// Where the world point (x, ground height, z) appears in the window through the scene's main camera,
// in window pixels with y down from the top. The ground height is the map tile's under the point (0 where
// no tile lies). Nothing when the scene has no camera or the point lies behind it.
std::optional<Platform::Scene::Vector2> GroundPointOnScreen(const Platform::Scene::Scene& scene, float x,
                                                            float z);

// Where the world point shows in the window through the scene's main camera, as above.
std::optional<Platform::Scene::Vector2> WorldPointOnScreen(const Platform::Scene::Scene& scene,
                                                           const Platform::Scene::Vector3& point);

// Where the middle of what `object` and its children draw shows in the window (the object's position
// when it draws nothing): a tap there meets the object first, unless something stands in front of it.
std::optional<Platform::Scene::Vector2> ObjectOnScreen(const Platform::Scene::GameObject& object);

} // namespace TuvraClient::Launcher
