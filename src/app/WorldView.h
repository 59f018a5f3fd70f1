#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <functional>

namespace Platform::Scene {
class Camera;
class Scene;
} // namespace Platform::Scene

namespace TuvraClient::Base {

// Keeps the camera behind and above a moving point (the player), looking at it. A plain follower until
// the player's orbit camera exists.
class PlayerFollowCamera : public Platform::Scene::Component {
public:
    // From the target to the camera: behind (towards -z) and above.
    Platform::Scene::Vector3 Offset{0.0f, 24.0f, -27.0f};
    // Looked at this far above the target, so the character stands a little below the screen's centre.
    float LookHeight = 1.5f;

    void SetTarget(std::function<Platform::Scene::Vector3()> target) { _target = std::move(target); }
    // Moves the camera to its place at once.
    void Follow();

    std::string TypeName() const override { return "PlayerFollowCamera"; }

protected:
    void LateUpdate() override { Follow(); }

private:
    std::function<Platform::Scene::Vector3()> _target;
};

// The game scene's view of the world: the main camera following the player, the sun, the ambient
// light and a fog that closes the view before the edge of the built chunks.
class WorldView {
public:
    // Fog distances from the camera. The built area reaches at least one whole chunk (25 units) past the
    // player's chunk; with the camera about 36 units from the player, the ground ahead is gone in fog
    // before it ends.
    static constexpr float FogStart = 30.0f;
    static constexpr float FogEnd = 60.0f;

    static PlayerFollowCamera& Install(Platform::Scene::Scene& scene,
                                       std::function<Platform::Scene::Vector3()> target);
};

} // namespace TuvraClient::Base
