#pragma once

#include "network/IntPoint.h"
#include "network/responses/ItemResponses.h"
#include "platform/scene/Math.h"

namespace TuvraClient::Base {

// The world around the player: chunks, tiles and the objects standing on them.
class IWorldMap {
public:
    // How long an item stays after a player has taken it, for the pick-up to be seen.
    static constexpr float ItemTakeDelay = 0.7f;

    virtual ~IWorldMap() = default;
    // Rebuilds the chunks around `center` and asks the server for their objects. The first load also
    // switches to `spawnMapId`, the map the login answer placed the player on.
    virtual void RequestMap(const Platform::Scene::Vector3& center, int spawnMapId) = 0;
    // Places one object of a "map", "scan" or "spawn" answer; one that cannot be placed is logged.
    virtual void SpawnItem(const Network::Responses::ItemRow& item) = 0;
    // Removes an object at once (delay 0) or after `delay` seconds; unknown ids are ignored.
    virtual void RemoveItem(int id, float delay) = 0;
    // Shrinks a tree being chopped.
    virtual void SetTreeLevel(int id, int level) = 0;
    // Per frame: map crossing and the rebuild after walking. Nothing before the first RequestMap.
    virtual void UpdatePlayer() = 0;
    // A scan revealed the item with this id: from now on it is placed already activated.
    virtual void AddScannedItem(int id) = 0;
    // A scan's bar completed over the item with this id: it is remembered as scanned, and when it stands
    // here unrevealed it is revealed now, with its marker effect (trees of type "w0" and stones of type
    // "k0" wait for their next placing).
    virtual void RevealItem(int id) = 0;
    virtual Network::IntPoint WorldToChunkPos(const Platform::Scene::Vector3& position) const = 0;
    // The world position of a chunk (y = 0), where a teleport to the chunk puts the player.
    virtual Platform::Scene::Vector3 ChunkToWorldPos(Network::IntPoint chunk) const = 0;
};

} // namespace TuvraClient::Base
