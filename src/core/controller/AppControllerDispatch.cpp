/*
 * Turns incoming server messages into calls of the controller's handlers.
 * SessionControllerOnMessageReceived reads the envelope once and walks the Routes() table, where a
 * message can match several rows. Relayed player messages take a second step: the "msg" row leads
 * to OnUserMessage, which picks one handler by the message's act. The handlers change the world
 * map, the popups, the other players and the application state. They also share fields with the
 * rest of the controller, such as the pending item id, the scan result and the ping counters.
 */
#include "characters/INetworkPlayer.h"
#include "core/controller/AppController.h"
#include "core/controller/IWorldMap.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/log/IAppLogger.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"
#include "network/responses/ClientNotifications.h"
#include "network/session/SessionController.h"
#include "panels/overlay/IProgressVisualizer.h"
#include "panels/popup/IPopupMessageService.h"
#include "platform/common/Log.h"

#include <exception>
#include <string_view>

namespace TuvraClient::Base {
namespace {

using Network::APIResponse;
namespace Notifications = Network::ClientNotifications;

// A missing selector matches nothing, so an envelope without "a" passes over every row that tests
// it.
bool Is(const std::optional<std::string>& selector, std::string_view value) {
    return selector.has_value() && *selector == value;
}

// The body of a relayed message, or its defaults when the record has none.
template <class Record> auto BodyOf(const Network::IncomingMessage& message) {
    // Needs Record::msg to be an optional: the default is built from its value_type. Handlers
    // therefore get a body by value and need no check of their own, but cannot tell a missing body
    // from a default one.
    return message.Read<Record>().msg.value_or(typename decltype(Record::msg)::value_type{});
}

} // namespace

// One test of the dispatch. Every route whose test holds runs, in table order, each on its own: a route
// that fails is logged and the later ones still run.
struct AppController::Route {
    const char* Name;
    // A plain function pointer, so a test cannot capture anything and decides from the envelope
    // alone.
    bool (*Matches)(const APIResponse& envelope);
    Handler Handle;
};

struct AppController::UserMessageRoute {
    const char* Act;
    Handler Handle;
};

const std::vector<AppController::Route>& AppController::Routes() {
    // The "notice" row matches everything and stands first, so a popup comes before the message's
    // own handler. Rows that also ask for Success() leave a failed answer to the notice: a failed
    // "map" with an err text shows the text and spawns nothing. "auth" and "get" take failures
    // too, because their handlers have work to do then.
    static const std::vector<Route> routes{
        {"notice", [](const APIResponse&) { return true; }, &AppController::ShowNotice},
        {"auth", [](const APIResponse& e) { return Is(e.a, "auth"); }, &AppController::OnAuthAnswer},
        {"room", [](const APIResponse& e) { return Is(e.a, "room") && e.Success(); },
         &AppController::OnRoomAnswer},
        {"get", [](const APIResponse& e) { return Is(e.a, "get"); }, &AppController::OnGetAnswer},
        {"map", [](const APIResponse& e) { return Is(e.a, "map") && e.Success(); },
         &AppController::OnMapAnswer},
        {"scan", [](const APIResponse& e) { return Is(e.a, "scan") && e.Success(); },
         &AppController::OnScanAnswer},
        {"spawn", [](const APIResponse& e) { return Is(e.cmd, "spawn"); }, &AppController::OnSpawnItems},
        {"list", [](const APIResponse& e) { return Is(e.cmd, "list"); }, &AppController::OnPlayerList},
        {"ping", [](const APIResponse& e) { return Is(e.a, "ping") && e.Success(); },
         &AppController::OnPingAnswer},
        {"msg", [](const APIResponse& e) { return Is(e.cmd, "msg"); }, &AppController::OnUserMessage},
    };
    return routes;
}

const std::vector<AppController::UserMessageRoute>& AppController::UserMessageRoutes() {
    static const std::vector<UserMessageRoute> routes{
        {"coll", &AppController::OnItemCollected},   {"crstate", &AppController::OnCraftState},
        {"reqlst", &AppController::OnListRequested}, {"mmode", &AppController::OnMoveMode},
        {"chmap", &AppController::OnChangeMap},
    };
    return routes;
}

void AppController::SessionControllerOnMessageReceived(const Message& message) {
    const APIResponse* envelope = nullptr;
    // Failure here drops the whole message, since no row can be tested without an envelope. The
    // second try, inside the loop, confines a failure to one route.
    try {
        envelope = &message.Envelope();
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("AppController: skipped a message that cannot be read: ") +
                               error.what());
        return;
    }
    for (const auto& route : Routes()) {
        if (!route.Matches(*envelope)) {
            continue;
        }
        try {
            (this->*route.Handle)(message, *envelope);
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("AppController: the '") + route.Name +
                                 "' message failed: " + error.what());
        }
    }
}

void AppController::ShowNotice(const Message&, const Envelope& envelope) {
    auto& popup = Parts().MessageService;
    // An absent text and an empty one count alike, so err and txt are dereferenced only when they
    // hold something. The two conditions exclude each other, so a message gives at most one popup:
    // a successful one that carries err but no txt shows nothing.
    if (!envelope.Success() && !envelope.err.value_or("").empty()) {
        popup.ShowMessage(*envelope.err, envelope.errors);
    }
    if (envelope.Success() && !envelope.txt.value_or("").empty()) {
        popup.ShowMessage(*envelope.txt, std::nullopt);
    }
}

// Completes the pick-up the local player asked for; a failed one only forgets it.
void AppController::OnGetAnswer(const Message&, const Envelope& envelope) {
    // The id is taken and reset before any check, so it serves one answer, whatever the outcome.
    // With 42 pending, a successful "get" reports and removes item 42; a second one finds -1 and
    // does nothing.
    const int itemId = _lastCollectedItemId;
    _lastCollectedItemId = -1;
    if (!envelope.Success() || itemId == -1) {
        return;
    }
    Network::Requests::UserMessages::ItemColleted collected;
    collected.msg->itemid = itemId;
    Send(collected);
    Parts().WorldMap.RemoveItem(itemId, ItemTakeDelay);
}

void AppController::OnMapAnswer(const Message& message, const Envelope&) {
    const auto answer = message.Read<Network::Responses::MapResponse>();
    SpawnItems(answer.Items());
}

void AppController::OnScanAnswer(const Message& message, const Envelope&) {
    // Read first: if the answer does not read, this throws and the application state stays as it
    // was. The result is kept in the member beyond this call.
    _scanResult = message.Read<Network::Responses::ScanResponse>();
    const auto& parts = Parts();
    parts.AppFsm.ChangeState(parts.States.Progress);
    parts.ProgressVisualizer.SetTitle("ИДЕТ\nПОИСК");
    parts.ProgressVisualizer.SetTime(static_cast<float>(_scanResult->tm));
}

void AppController::OnSpawnItems(const Message& message, const Envelope&) {
    const auto answer = message.Read<Network::Responses::SpawnItemsResponse>();
    SpawnItems(answer.Items());
}

// Rows are placed in order; a row that does not read stops the rest (and is logged by the dispatch).
void AppController::SpawnItems(const Network::Responses::ItemRows& items) {
    auto& worldMap = Parts().WorldMap;
    for (const auto& item : items) {
        worldMap.SpawnItem(item);
    }
}

// An answered ping also clears the count, so the next one goes out PingInterval after the last.
void AppController::OnPingAnswer(const Message&, const Envelope&) {
    // The timeout in KeepAlive is measured from this time. KeepAlive sends only while _countPing
    // is below 1, so without the reset below no further ping would go out.
    _pingResponseTs = Now();
    _countPing = 0;
}

void AppController::OnUserMessage(const Message& message, const Envelope& envelope) {
    std::optional<std::string> act;
    if (!message.GetMessageResponseType(act) || !act) {
        return;
    }
    for (const auto& route : UserMessageRoutes()) {
        // Unlike the main table, the first match ends the search, and an act that is not in the
        // table is ignored without a log entry.
        if (*act == route.Act) {
            (this->*route.Handle)(message, envelope);
            return;
        }
    }
}

void AppController::OnItemCollected(const Message& message, const Envelope&) {
    Parts().WorldMap.RemoveItem(BodyOf<Notifications::ItemCollectedMessage>(message).itemid, ItemTakeDelay);
}

void AppController::OnCraftState(const Message& message, const Envelope&) {
    const auto body = BodyOf<Notifications::CraftStateMessage>(message);
    auto& worldMap = Parts().WorldMap;
    // A finished object is removed with a delay of 0, where a collected item gets ItemTakeDelay.
    // With done 0 and level 2 the tree is set to level 2; with done 1 the level is not used.
    if (body.done == 1) {
        worldMap.RemoveItem(body.itemid, 0.0f);
    } else {
        worldMap.SetTreeLevel(body.itemid, body.level);
    }
}

void AppController::OnListRequested(const Message&, const Envelope&) {
    Send(Network::Requests::ListRequest{});
}

void AppController::OnMoveMode(const Message& message, const Envelope& envelope) {
    if (auto* player = FindNetworkPlayer(envelope)) {
        // Mode 1 passes true and every other value false.
        player->SetMoveMode(BodyOf<Notifications::MoveModeMessage>(message).mode == 1);
    }
}

void AppController::OnChangeMap(const Message& message, const Envelope& envelope) {
    if (auto* player = FindNetworkPlayer(envelope)) {
        const int map = BodyOf<Notifications::ChangeMapMessage>(message).map;
        player->SetMap(map);
        _logger.Log("Network player " + player->Uid() + " changed map to " + std::to_string(map));
    }
}

// Finds the sender of a relayed message by the envelope's fid. It gives null for a missing fid and
// for a player not on the list, which includes the local player, as OnPlayerList never adds them.
// The map keeps ownership and OnPlayerList may erase the entry, so use the pointer within the
// handler and do not store it.
Gameplay::INetworkPlayer* AppController::FindNetworkPlayer(const Envelope& envelope) const {
    if (!envelope.fid) {
        return nullptr;
    }
    const auto found = _networkPlayers.find(*envelope.fid);
    return found == _networkPlayers.end() ? nullptr : found->second.get();
}

} // namespace TuvraClient::Base
