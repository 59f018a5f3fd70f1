/*
 * Turns server answers and relayed messages into calls on the parts handed in at construction, and
 * keeps no state of its own beyond its event subscriptions. OnRoomAnswer is the entry: it starts
 * the map, gives the local player a character and sends the list requests. Item messages then add,
 * remove or change objects through the world map. UpdatePlayer runs per frame and lets the map
 * move the player before it compares map numbers.
 */
#include "core/controller/WorldLifecycle.h"

#include "characters/ICharacterFactory.h"
#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayer.h"
#include "core/controller/AppSettings.h"
#include "core/controller/IWorldMap.h"
#include "core/controller/PlayerActions.h"
#include "core/controller/PlayerProfile.h"
#include "core/controller/RelayedBody.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "core/controller/RequestSender.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"
#include "network/responses/ClientNotifications.h"
#include "panels/map/IMapPanel.h"
#include "panels/overlay/IUIOverlay.h"
#include "platform/common/Log.h"

namespace TuvraClient::Base {
namespace {

namespace Notifications = Network::ClientNotifications;

// Accounts above this level may teleport, heal and see the build line.
constexpr int StaffAccountLevel = 7;

} // namespace

WorldLifecycle::WorldLifecycle(const Dependencies& dependencies) : _parts(dependencies) {}

void WorldLifecycle::OnRoomAnswer() {
    const PlayerProfile& profile = _parts.Profile;
    // Must precede the Move below: the first RequestMap switches maps, which itself moves the
    // player to a landing point, and the profile's position has to win. The area is built around
    // the settings' spawn point; if the profile's position lies further off than the trigger
    // distance, the next UpdatePlayer builds again there.
    _parts.WorldMap.RequestMap(_parts.Settings.SpawnPoint, profile.SpawnMapId);

    auto character = _parts.CharacterFactory.Create(CharacterRace(profile.Uid, profile.Race), profile.AccLvl,
                                                    profile.Male);
    // An empty character skips only SetData; the player still gets its position and run time.
    if (character) {
        character->SetData("Player", profile.Uid, false);
    }
    auto& localPlayer = _parts.LocalPlayer;
    localPlayer.SetCharacter(character);
    localPlayer.Move(profile.SpawnPosition);
    localPlayer.SetMaxRunTime(profile.MaxRunTime);

    _parts.Actions.RestoreCraftState();
    // The handler captures this, so the event must not reach it after this object is gone.
    _subscriptions.Track(localPlayer.MaxRunReached, [this] { _parts.Actions.LocalPlayerOnMaxRunReached(); });

    _parts.Sender.Send(Network::Requests::UserMessages::ShouldRequestList{});
    _parts.Sender.Send(Network::Requests::ListRequest{});
    if (profile.AccLvl > StaffAccountLevel) {
        AllowStaffFeatures();
    }
}

void WorldLifecycle::AllowStaffFeatures() {
    const Screens& screens = _parts.Ui;
    // Both screens are needed: with one missing, nothing is switched on, not even on the other.
    if (screens.Overlay == nullptr || screens.MapPanel == nullptr) {
        Platform::Log::Warning("WorldLifecycle: no overlay or map panel to switch the staff features on");
        return;
    }
    screens.MapPanel->AllowTeleport(true);
    screens.Overlay->AllowHeal(true);
    screens.Overlay->AllowBuildInfo(true);
    screens.MapPanel->ShowTeleportToPanel(true);
}

void WorldLifecycle::OnMapAnswer(const Network::IncomingMessage& message) {
    const auto answer = message.Read<Network::Responses::MapResponse>();
    SpawnItems(answer.Items());
}

void WorldLifecycle::OnSpawnItems(const Network::IncomingMessage& message) {
    const auto answer = message.Read<Network::Responses::SpawnItemsResponse>();
    SpawnItems(answer.Items());
}

// Rows are placed in order; a row that does not read stops the rest (and is logged by the router).
void WorldLifecycle::SpawnItems(const Network::Responses::ItemRows& items) {
    for (const auto& item : items) {
        _parts.WorldMap.SpawnItem(item);
    }
}

void WorldLifecycle::OnItemCollected(const Network::IncomingMessage& message) {
    _parts.WorldMap.RemoveItem(RelayedBody<Notifications::ItemCollectedMessage>(message).itemid,
                               IWorldMap::ItemTakeDelay);
}

void WorldLifecycle::OnCraftState(const Network::IncomingMessage& message) {
    const auto body = RelayedBody<Notifications::CraftStateMessage>(message);
    // Only the value 1 means finished and takes the object away without delay; with any other
    // value the tree stays and gets the reported level.
    if (body.done == 1) {
        _parts.WorldMap.RemoveItem(body.itemid, 0.0f);
    } else {
        _parts.WorldMap.SetTreeLevel(body.itemid, body.level);
    }
}

// The crossing comes first, so a player who just changed maps sees the players of the new one.
void WorldLifecycle::UpdatePlayer() {
    _parts.WorldMap.UpdatePlayer();
    TrySwitchVisibilityPlayer();
}

void WorldLifecycle::TrySwitchVisibilityPlayer() {
    const int map = _parts.LocalPlayer.Map();
    for (const auto& [uid, player] : _parts.RemotePlayers.Listed()) {
        // On the same map a waiting player is hidden and shown once the wait ends, so the state is
        // set on each call. On another map only a player still active needs a call.
        if (player->CurrentMap() == map) {
            player->SetActive(!player->IsWaiting());
        } else if (player->Active()) {
            player->SetActive(false);
        }
    }
}

void WorldLifecycle::ShowCoordinates() {
    if (_parts.Ui.Overlay != nullptr) {
        // Read once, so the shown position and chunk belong to the same moment.
        const Platform::Scene::Vector3 position = _parts.LocalPlayer.Position();
        _parts.Ui.Overlay->UpdateCoordinates(position, _parts.WorldMap.WorldToChunkPos(position));
    }
}

} // namespace TuvraClient::Base
