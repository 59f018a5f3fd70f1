#pragma once

#include "core/controller/SubscriptionList.h"
#include "network/responses/ItemResponses.h"
#include "platform/scene/Math.h"

namespace TuvraClient::Network {
class IncomingMessage;
}
namespace TuvraClient::UI {
class IMapPanel;
class IUIOverlay;
} // namespace TuvraClient::UI
namespace TuvraClient::Gameplay {
class ICharacterFactory;
class ILocalPlayerController;
} // namespace TuvraClient::Gameplay

namespace TuvraClient::Base {

struct AppSettings;
class IWorldMap;
class PlayerActions;
class RemotePlayerRegistry;
struct PlayerProfile;
class RequestSender;

// The world around the player: entering it after the "room" answer (map, character, player list),
// the objects the server spawns and the other players take or chop, and the per-frame map update with
// the coordinates on the overlay.
class WorldLifecycle {
public:
    // The overlay and the map panel, handed in by SetupUI; may still be missing.
    struct Screens {
        UI::IUIOverlay* Overlay = nullptr;
        UI::IMapPanel* MapPanel = nullptr;
    };

    struct Dependencies {
        IWorldMap& WorldMap;
        Gameplay::ICharacterFactory& CharacterFactory;
        Gameplay::ILocalPlayerController& LocalPlayer;
        const AppSettings& Settings;
        const PlayerProfile& Profile;
        RequestSender& Sender;
        PlayerActions& Actions;
        const RemotePlayerRegistry& RemotePlayers;
        const Screens& Ui;
    };

    explicit WorldLifecycle(const Dependencies& dependencies);

    // The successful "room" answer. A second one runs the whole sequence again.
    void OnRoomAnswer();
    // The items of a "map" answer and of a "spawn" message.
    void OnMapAnswer(const Network::IncomingMessage& message);
    void OnSpawnItems(const Network::IncomingMessage& message);
    // Relayed "coll" (another player took an item) and "crstate" (a tree being chopped or done).
    void OnItemCollected(const Network::IncomingMessage& message);
    void OnCraftState(const Network::IncomingMessage& message);

    // Every frame: map crossing, remote player visibility and reloads.
    void UpdatePlayer();
    // Shows the remote players on the local player's map (once they have moved) and hides the others.
    void TrySwitchVisibilityPlayer();
    // The player's position and chunk on the overlay.
    void ShowCoordinates();

private:
    void SpawnItems(const Network::Responses::ItemRows& items);
    void AllowStaffFeatures();

    Dependencies _parts;
    SubscriptionList _subscriptions;
};

} // namespace TuvraClient::Base
