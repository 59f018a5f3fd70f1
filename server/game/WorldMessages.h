#pragma once

#include "network/APIResponse.h"
#include "network/responses/ItemResponses.h"
#include "server/world/World.h"

#include <span>

namespace TuvraServer {

// The `cmd` "spawn" push the server sends on its own when items come back.
using SpawnItemsPush = TuvraClient::Network::Responses::SpawnItemsResponse;

// The item rows [x, z, type] of the standing items among `items`.
TuvraClient::Network::Responses::RawRows StandingRows(std::span<const WorldItem> items);

// A "spawn" push of the returned items that stand on `map`; its rows are empty when none does.
SpawnItemsPush SpawnPushFor(std::span<const ReturnedItem> returned, int map);

} // namespace TuvraServer
