/*
 * Answers the map panel by asking the world map and the player on each call, so no position or
 * heading is stored here.
 */
#include "app/MapPanelWorld.h"

#include "characters/ILocalPlayerController.h"
#include "core/controller/WorldMap.h"

namespace TuvraClient::Base {

Network::IntPoint MapPanelWorld::PlayerChunk() const {
    return _world.WorldToChunkPos(_player.Position());
}

float MapPanelWorld::PlayerYaw() const {
    return Platform::Scene::ToEuler(_player.Rotation()).y;
}

bool MapPanelWorld::ChunkContainsWater(Network::IntPoint chunk) const {
    return _world.ChunkContainsWater(chunk);
}

} // namespace TuvraClient::Base
