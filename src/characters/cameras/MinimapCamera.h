#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class Scene;
class Transform;
} // namespace Platform::Scene

namespace TuvraClient::Gameplay {

class ILocalPlayerController;

// The minimap's camera: it hangs high above the player looking straight down, drawn into the texture
// the overlay's minimap shows, with a heading arrow between it and the player that turns with the
// player's facing.
class MinimapCamera : public Platform::Scene::Component {
public:
    static constexpr float Height = 30.0f;
    static constexpr float ArrowHeight = 20.0f;
    // The render texture the overlay's minimap shows, and its size in pixels.
    static constexpr const char* TextureName = "render/minimap";
    static constexpr int TextureSize = 256;

    // Makes the camera and its arrow in `scene`, following `player`.
    static MinimapCamera& Install(Platform::Scene::Scene& scene, const ILocalPlayerController& player);

    // `arrow` turns about its local z axis; its parent lays it flat.
    void Construct(const ILocalPlayerController& player, Platform::Scene::Transform& arrow);

    const Platform::Scene::Transform* Arrow() const { return _arrow; }

    std::string TypeName() const override { return "MinimapCamera"; }

protected:
    void LateUpdate() override;

private:
    const ILocalPlayerController* _player = nullptr;
    Platform::Scene::Transform* _arrow = nullptr;
};

} // namespace TuvraClient::Gameplay
