#pragma once

#include "characters/IMapNavigationProvider.h"
#include "platform/scene/WeakRef.h"

namespace Platform::Scene {
class Scene;
}
namespace Environment::Map {
class MapTile;
}

namespace TuvraClient::Gameplay {

// Steps a standing player onto the neighbouring road tile that lies most nearly ahead of it. The nine
// tile centres around the player are sampled; only the tile returned last is left out, so at the end of
// a road the tile the player came from is taken and it turns back.
class MapNavigationProvider final : public IMapNavigationProvider {
public:
    // Tiles are this far apart; the samples are taken at this spacing around the player.
    static constexpr float TileSpacing = 5.0f;
    // How far ahead of the player the point lies that the candidates are compared against.
    static constexpr float LookAhead = 2.5f;

    explicit MapNavigationProvider(const Platform::Scene::Scene& scene) : _scene(scene) {}

    std::optional<Platform::Scene::Vector3> GetNextPoint(const Platform::Scene::Vector3& position,
                                                         const Platform::Scene::Vector3& direction) override;

private:
    const Platform::Scene::Scene& _scene;
    Platform::Scene::WeakRef<Environment::Map::MapTile> _prevTile;
};

} // namespace TuvraClient::Gameplay
