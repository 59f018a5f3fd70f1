#include "network/requests/WorldRequests.h"
#include "network/responses/CraftResponses.h"
#include "network/responses/ItemResponses.h"
#include "platform/common/Log.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/WorldMessages.h"
#include "server/world/ChestContents.h"

#include <optional>
#include <string>
#include <vector>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::GetItemRequest;
using TuvraClient::Network::Requests::MapRequest;
using TuvraClient::Network::Responses::GetItemResponse;
using TuvraClient::Network::Responses::ItemInfo;
using TuvraClient::Network::Responses::MapResponse;

constexpr std::string_view NothingToTake = "Здесь нечего взять";

// The items of the chunk at the requested world position. A chunk off the map, or a map off the list,
// has no items; the answer still names the chunk the position falls in.
void HandleMap(CommandContext& context) {
    const MapRequest request = context.Read<MapRequest>();
    MapResponse answer;
    answer.r = "1";
    answer.items = std::vector<Platform::Json::Node>();
    if (const MapItems* map = context.Server().Items->Map(request.id)) {
        const TuvraClient::Network::IntPoint chunk = map->ChunkOf(request.pos.x, request.pos.z);
        answer.items = StandingRows(map->ItemsIn(chunk));
        answer.chunk = std::vector<int>{chunk.x, chunk.y};
    }
    context.Answer(std::move(answer));
}

// Takes the item standing nearest to the position on the player's map. A chest answers with what was
// in it.
// What a chest held goes into the player's bag: coins and finds as resources, potions as items.
void PutInBag(ServerState& server, const Account& player, const std::vector<ItemInfo>& contents) {
    if (!server.Inventory) {
        Platform::Log::Warning("world: no bag store; what " + player.Login + " found is not kept");
        return;
    }
    for (const ItemInfo& entry : contents) {
        const std::optional<ChestContents::BagPlace> place = ChestContents::PlaceOf(entry);
        const std::int64_t count = entry.money > 0 ? entry.money : entry.cnt;
        if (!place || count <= 0) {
            continue;
        }
        if (!place->IsItem) {
            server.Inventory->AddResource(player.Login, place->Key, count);
        } else if (const ItemKind* kind = server.Rules->Items.Find(place->Key)) {
            server.Inventory->AddItem(player.Login, *kind, count);
        } else {
            Platform::Log::Warning("world: no item kind \"" + std::string(place->Key) + "\" for what " +
                                   player.Login + " found in a chest");
        }
    }
}

void HandleGet(CommandContext& context) {
    const GetItemRequest request = context.Read<GetItemRequest>();
    ServerState& server = context.Server();
    const Account& player = *context.Session().Player;
    const std::optional<WorldItem> taken = server.TakeItem(player.Spawn.Map, request.pos.x, request.pos.z);
    if (!taken) {
        context.Fail(NothingToTake);
        return;
    }
    Platform::Log::Info("world: " + player.Login + " took " + taken->Type.Str() + " (id " +
                        std::to_string(taken->Id()) + ") on map " + std::to_string(player.Spawn.Map));
    GetItemResponse answer;
    answer.r = "1";
    answer.type = taken->Type.Str();
    if (taken->IsChest()) {
        answer.items = ChestContents::Of(*taken);
        PutInBag(server, player, *answer.items);
    } else {
        server.Gathered(player.Login, *taken);
    }
    context.Answer(std::move(answer));
}

} // namespace

void AddWorldCommands(CommandTable& table) {
    table.Add("map", CommandAccess::LoggedIn, HandleMap);
    table.Add("get", CommandAccess::LoggedIn, HandleGet);
}

} // namespace TuvraServer
