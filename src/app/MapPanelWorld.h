#pragma once

#include "panels/map/IMapPanelWorld.h"

namespace TuvraClient::Gameplay {
class ILocalPlayerController;
}

namespace TuvraClient::Base {

class WorldMap;

// The map panel's view of the world: the player's chunk by the current map's transformation, the
// player's heading, and the current map's water.
class MapPanelWorld final : public UI::IMapPanelWorld {
public:
    MapPanelWorld(const WorldMap& world, const Gameplay::ILocalPlayerController& player)
        : _world(world), _player(player) {}

    Network::IntPoint PlayerChunk() const override;
    float PlayerYaw() const override;
    bool ChunkContainsWater(Network::IntPoint chunk) const override;

private:
    const WorldMap& _world;
    const Gameplay::ILocalPlayerController& _player;
};

} // namespace TuvraClient::Base
