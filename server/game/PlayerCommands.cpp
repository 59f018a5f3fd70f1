#include "network/requests/WorldRequests.h"
#include "platform/common/Log.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"

#include <cmath>
#include <string>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::ShipEnterRequest;
using TuvraClient::Network::Requests::ShipExitRequest;

constexpr std::string_view NoSuchShip = "Такого корабля нет";
constexpr std::string_view ShipTooFar = "Корабль слишком далеко";

void LogPlayer(CommandContext& context, const std::string& what) {
    Platform::Log::Info("players: " + context.Session().Player->Login + " " + what);
}

// Healing restores full health and keeps it with the account.
void HandleHeal(CommandContext& context) {
    ServerState& server = context.Server();
    Account& player = *context.Session().Player;
    const HealingRules& rules = server.Rules->Healing;
    if (player.AccountLevel < rules.MinAccountLevel) {
        context.Fail("Лечение доступно с " + std::to_string(rules.MinAccountLevel) + " уровня аккаунта");
        return;
    }
    player.Health = rules.Health;
    server.StoreCondition(player);
    LogPlayer(context, "healed");
    context.Succeed();
}

// The ship, when the player stands on the ships' map within boarding distance of it; otherwise the
// connection has been answered with a failure.
const ShipBerth* ReachableShip(CommandContext& context, int id) {
    const ShipRules& rules = context.Server().Rules->Ships;
    const ShipBerth* ship = rules.Find(id);
    if (ship == nullptr) {
        context.Fail(NoSuchShip);
        return nullptr;
    }
    const SpawnPlace& at = context.Session().Player->Spawn;
    const double dx = at.X - ship->X;
    const double dz = at.Z - ship->Z;
    if (at.Map != rules.Map || std::sqrt(dx * dx + dz * dz) > rules.BoardingRadius) {
        context.Fail(ShipTooFar);
        return nullptr;
    }
    return ship;
}

// Boarding happens at a tap, without walking to the ship, so the player only has to be near it.
void HandleShipIn(CommandContext& context) {
    const ShipEnterRequest request = context.Read<ShipEnterRequest>();
    if (ReachableShip(context, request.shid) == nullptr) {
        return;
    }
    LogPlayer(context, "boarded ship " + std::to_string(request.shid));
    context.Succeed();
}

// Leaving puts the player on the ship's landing point, the quay beside it, whatever position the
// client names: the ships do not move, and the quay is ground the player can walk from. The next login
// starts there.
void HandleShipOut(CommandContext& context) {
    const ShipExitRequest request = context.Read<ShipExitRequest>();
    const ShipBerth* ship = ReachableShip(context, request.shid);
    if (ship == nullptr) {
        return;
    }
    ServerState& server = context.Server();
    Account& player = *context.Session().Player;
    player.Spawn = SpawnPlace{server.Rules->Ships.Map, ship->LandingX, 0.0, ship->LandingZ};
    server.PlayerMoved(player);
    LogPlayer(context, "left ship " + std::to_string(request.shid));
    context.Succeed();
}

} // namespace

void AddPlayerCommands(CommandTable& table) {
    table.Add("heal", CommandAccess::LoggedIn, HandleHeal);
    table.Add("ship_in", CommandAccess::LoggedIn, HandleShipIn);
    table.Add("ship_out", CommandAccess::LoggedIn, HandleShipOut);
}

} // namespace TuvraServer
