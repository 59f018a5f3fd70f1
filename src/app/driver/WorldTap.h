#pragma once

#include "platform/scene/Math.h"

#include <optional>

namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Launcher {

// Where the world point (x, ground height, z) appears in the window through the scene's main camera,
// in window pixels with y down from the top. The ground height is the map tile's under the point (0 where
// no tile lies). Nothing when the scene has no camera or the point lies behind it.
std::optional<Platform::Scene::Vector2> GroundPointOnScreen(const Platform::Scene::Scene& scene, float x,
                                                            float z);

} // namespace TuvraClient::Launcher
