/*
 * Converts world positions to chunk positions through one transformation, whose chunk counts the
 * constructor sets equal along X and Z.
 */
#include "core/controller/standins/StandInWorld.h"

namespace TuvraClient::Base::StandIns {

StandInWorldMap::StandInWorldMap() {
    _transformation.SetChunkCountX(ChunksPerSide);
    _transformation.SetChunkCountZ(ChunksPerSide);
}

Network::IntPoint StandInWorldMap::WorldToChunkPos(const Platform::Scene::Vector3& position) const {
    return _transformation.WorldToChunkPos(position);
}

} // namespace TuvraClient::Base::StandIns
