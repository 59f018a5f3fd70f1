/*
 * Answers the two gathering requests of a logged-in player: starting work on a tree or stone, and
 * scanning for such items nearby. Starting work runs through a chain of checks, from the player's
 * current job to the item's type; the first that fails answers and ends the handler, so a job is
 * stored only when the whole chain has passed. A scan changes nothing: it reads the map's standing
 * items and lists those inside a cone. Both take the map from the session's player, not from the
 * request, and their limits from the server's rules.
 */
#include "network/requests/WorldRequests.h"
#include "network/responses/CraftResponses.h"
#include "network/responses/ItemResponses.h"
#include "platform/common/Log.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/world/ScanCone.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::ScanRequest;
using TuvraClient::Network::Requests::StartCraftRequest;
using TuvraClient::Network::Responses::ItemRow;
using TuvraClient::Network::Responses::ScanResponse;
using TuvraClient::Network::Responses::StartCraftResponse;

// Trees and stones: what can be worked and what a scan finds.
constexpr std::string_view WorkableKinds = "wk";

// The refusals of HandleStartCraft, in the order its checks are made.
constexpr std::string_view AlreadyWorking = "Вы уже заняты добычей";
constexpr std::string_view NothingToWork = "Здесь нечего добывать";
constexpr std::string_view TooFar = "Слишком далеко, подойдите ближе";
constexpr std::string_view WorkedByOther = "Здесь уже работает другой игрок";
constexpr std::string_view CannotWork = "Это нельзя добыть";

// Straight-line distance from X and Z alone. The arithmetic is done in double and narrowed to
// float at the end: an item at (3, 4) and a player at (0, 0) give 5.
float Distance(float ax, float az, double bx, double bz) {
    const double dx = ax - bx;
    const double dz = az - bz;
    return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}

// Starts work on the tree or stone at the requested position, on the player's map, when the player's
// last move was going there.
void HandleStartCraft(CommandContext& context) {
    const StartCraftRequest request = context.Read<StartCraftRequest>();
    ServerState& server = context.Server();
    const Account& player = *context.Session().Player;
    const GatheringRules& rules = server.Rules->Gathering;
    if (server.Crafts.Find(player.Login) != nullptr) {
        context.Fail(AlreadyWorking);
        return;
    }
    const int map = player.Spawn.Map;
    const std::optional<ItemSlot> slot =
        server.Items->FindStanding(map, request.pos.x, request.pos.z, World::TakeRadius, WorkableKinds);
    if (!slot) {
        context.Fail(NothingToWork);
        return;
    }
    const WorldItem& item = server.Items->At(map, *slot);
    // Measured from the position the server holds for the player; the requested one served only to
    // find the item. A distance equal to Reach still passes.
    if (Distance(item.X, item.Z, player.Spawn.X, player.Spawn.Z) > rules.Reach) {
        context.Fail(TooFar);
        return;
    }
    if (server.Crafts.IsWorked(map, *slot)) {
        context.Fail(WorkedByOther);
        return;
    }
    // The time is looked up by the full type, the work by its first letter. Both must be known
    // before the job is started, because the job and the answer dereference them.
    const std::optional<int> seconds = rules.SecondsFor(item.Type.Text());
    const std::optional<std::string> work = Gathering::WorkFor(item.Type.front());
    if (!seconds || !work) {
        context.Fail(CannotWork);
        return;
    }
    // The job carries the login, which the first check looks up, and the map and slot, which
    // IsWorked looks up. Its end is the server's current time plus the work time, so 5 seconds of
    // work started at 12:00:00 end at 12:00:05.
    server.Crafts.Start(CraftJob{player.Login, map, *slot, *work, *seconds,
                                 server.Clock.Now() + std::chrono::seconds(*seconds)});
    Platform::Log::Info("world: " + player.Login + " started work " + *work + " on " + item.Type.Str() +
                        " (id " + std::to_string(item.Id()) + ") on map " + std::to_string(map) + " for " +
                        std::to_string(*seconds) + " s");
    StartCraftResponse answer;
    answer.r = "1";
    answer.tm = *seconds;
    answer.type = item.Type.Str();
    context.Answer(std::move(answer));
}

// The trees and stones in the cone in front of the player, on the player's map.
void HandleScan(CommandContext& context) {
    const ScanRequest request = context.Read<ScanRequest>();
    ServerState& server = context.Server();
    const ScanRules& rules = server.Rules->Scan;
    const ScanCone cone(request.pos.x, request.pos.z, request.dir, rules.Radius, rules.HalfAngle);
    std::vector<Platform::Json::Node> rows;
    // When there are no items for the map, the rows stay empty and the scan still answers with
    // success.
    if (const MapItems* map = server.Items->Map(context.Session().Player->Spawn.Map)) {
        map->ForStandingWithin(cone.X(), cone.Z(), cone.Radius(), [&](const WorldItem& item) {
            // The radius search has already cut the candidates down; the cone test then keeps
            // those in the direction asked for.
            if (WorkableKinds.find(item.Type.front()) != std::string_view::npos &&
                cone.Contains(item.X, item.Z)) {
                rows.push_back(ItemRow{item.X, item.Z, item.Type.Str()}.ToNode());
            }
        });
    }
    ScanResponse answer;
    answer.r = "1";
    answer.tm = rules.Seconds;
    answer.items = std::move(rows);
    context.Answer(std::move(answer));
}

} // namespace

void AddGatheringCommands(CommandTable& table) {
    table.Add("start_craft", CommandAccess::LoggedIn, HandleStartCraft);
    table.Add("scan", CommandAccess::LoggedIn, HandleScan);
}

} // namespace TuvraServer
