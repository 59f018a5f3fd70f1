#pragma once

#include "network/APIResponse.h"
#include "network/responses/ItemResponses.h"
#include "platform/json/Value.h"
#include "server/world/World.h"

#include <cstdint>
#include <optional>
#include <span>

namespace TuvraServer {

// The `cmd` "spawn" push the server sends on its own when items come back.
using SpawnItemsPush = TuvraClient::Network::Responses::SpawnItemsResponse;

// The item rows [x, z, type] of the standing items among `items`.
TuvraClient::Network::Responses::RawRows StandingRows(std::span<const WorldItem> items);

// The item id of a "crstate" user message body that reports a tree felled (`done` 1), or nothing.
std::optional<std::int32_t> FelledTreeId(const Platform::Json::Value& body);

// A "spawn" push of the returned items that stand on `map`; its rows are empty when none does.
SpawnItemsPush SpawnPushFor(std::span<const ReturnedItem> returned, int map);

} // namespace TuvraServer
