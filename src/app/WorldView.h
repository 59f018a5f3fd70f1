#pragma once

#include "characters/cameras/OrbitCamera.h"

namespace Platform::Scene {
class Scene;
} // namespace Platform::Scene

namespace TuvraClient::Base {

// The game scene's view of the world: the main camera orbiting the player, the sun, the ambient
// light and a fog that closes the view before the edge of the built chunks.
class WorldView {
public:
    // Fog distances from the camera. The built area reaches at least one whole chunk (25 units) past the
    // player's chunk; with the camera at most 15 units from the player, the ground ahead is gone in fog
    // before it ends.
    static constexpr float FogStart = 30.0f;
    static constexpr float FogEnd = 60.0f;

    // The pitch the camera starts with: from behind and above, the character among the trees in front.
    static constexpr float StartPitch = 35.0f;

    // Adds the sun, the environment and the main camera, placed behind the player at once.
    static Gameplay::OrbitCamera& Install(Platform::Scene::Scene& scene,
                                          Gameplay::OrbitCamera::Dependencies camera, float distance);
};

} // namespace TuvraClient::Base
