#pragma once

#include "network/IntPoint.h"

namespace TuvraClient::UI {

// What the map panel reads of the world: the player's chunk and heading, and which chunks hold water.
class IMapPanelWorld {
public:
    virtual ~IMapPanelWorld() = default;

    // The chunk the player stands in, as the map's coordinate transformation gives it.
    virtual Network::IntPoint PlayerChunk() const = 0;
    // The player's turn about the vertical axis, in degrees (0 faces north, 90 east).
    virtual float PlayerYaw() const = 0;
    // A chunk off the map counts as water: nobody may be sent there.
    virtual bool ChunkContainsWater(Network::IntPoint chunk) const = 0;
};

} // namespace TuvraClient::UI
