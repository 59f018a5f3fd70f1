/*
 * Ties message selectors to handlers and subscribes each pair with the router, which is how an
 * incoming message reaches the login, world, player, dialog and ping code. Table builds the rows,
 * and the constructor moves them into the router from first to last, keeping the registration that
 * each subscription returns. The handlers hold no state of their own: they reach their targets
 * through the Concerns struct that the constructor copied into its member.
 */
#include "core/controller/ControllerRoutes.h"

#include "core/controller/DialogFlow.h"
#include "core/controller/KeepAlive.h"
#include "core/controller/LoginFlow.h"
#include "core/controller/PlayerActions.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "core/controller/WorldLifecycle.h"

#include <utility>

namespace TuvraClient::Base {
namespace {

using Network::MessageSelector;
using Message = Network::IncomingMessage;
using Envelope = Network::APIResponse;

struct Row {
    MessageSelector Selector;
    Network::MessageRouter::Handler Handle;
};

// Notices come first, for every message; then the answers and server messages; the messages relayed
// from other players last.
std::vector<Row> Table(const ControllerRoutes::Concerns& c) {
    // The lambdas capture c by reference, so the struct behind it must live as long as the
    // handlers do. The "auth" and "get" rows have no WhenSuccess because their handlers act on
    // failures too: a refused login opens a dialog, and a refused take clears the remembered item.
    return {
        {MessageSelector::Every(), [&c](const Message&, const Envelope& e) { c.Dialogs.ShowNotice(e); }},
        {MessageSelector::Answer("auth"),
         [&c](const Message& m, const Envelope& e) { c.Login.OnAuthAnswer(m, e); }},
        {MessageSelector::Answer("room").WhenSuccess(),
         [&c](const Message&, const Envelope&) { c.World.OnRoomAnswer(); }},
        {MessageSelector::Answer("get"),
         [&c](const Message&, const Envelope& e) { c.Actions.OnGetAnswer(e); }},
        {MessageSelector::Answer("map").WhenSuccess(),
         [&c](const Message& m, const Envelope&) { c.World.OnMapAnswer(m); }},
        {MessageSelector::Answer("scan").WhenSuccess(),
         [&c](const Message& m, const Envelope&) { c.Actions.OnScanAnswer(m); }},
        {MessageSelector::Command("spawn"),
         [&c](const Message& m, const Envelope&) { c.World.OnSpawnItems(m); }},
        {MessageSelector::Command("list"),
         [&c](const Message& m, const Envelope&) { c.RemotePlayers.OnPlayerList(m); }},
        {MessageSelector::Answer("ping").WhenSuccess(),
         [&c](const Message&, const Envelope&) { c.Pings.OnPingAnswer(); }},
        {MessageSelector::UserMessage("coll"),
         [&c](const Message& m, const Envelope&) { c.World.OnItemCollected(m); }},
        {MessageSelector::UserMessage("crstate"),
         [&c](const Message& m, const Envelope&) { c.World.OnCraftState(m); }},
        {MessageSelector::UserMessage("reqlst"),
         [&c](const Message&, const Envelope&) { c.RemotePlayers.OnListRequested(); }},
        {MessageSelector::UserMessage("mmode"),
         [&c](const Message& m, const Envelope& e) { c.RemotePlayers.OnMoveMode(m, e); }},
        {MessageSelector::UserMessage("chmap"),
         [&c](const Message& m, const Envelope& e) { c.RemotePlayers.OnChangeMap(m, e); }},
    };
}

} // namespace

ControllerRoutes::ControllerRoutes(Network::MessageRouter& router, const Concerns& concerns)
    : _concerns(concerns) {
    // Table gets the member rather than the constructor's parameter, since the handlers go on
    // using that address after construction ends.
    for (auto& row : Table(_concerns)) {
        _registrations.push_back(router.Subscribe(std::move(row.Selector), std::move(row.Handle)));
    }
}

} // namespace TuvraClient::Base
