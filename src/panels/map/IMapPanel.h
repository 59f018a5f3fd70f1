#pragma once

#include "network/IntPoint.h"
#include "platform/common/Event.h"
#include "platform/scene/Math.h"

namespace TuvraClient::UI {

// The account-level switches of the world map panel and the map it shows.
class IMapPanel {
public:
    virtual ~IMapPanel() = default;

    // The player teleported to a chunk of the map picture.
    Platform::Event<Network::IntPoint> Teleported;
    // The player teleported to typed world coordinates (x, z).
    Platform::Event<Platform::Scene::Vector2> TeleportedTo;

    // Lets a tap on the map teleport the player.
    virtual void AllowTeleport(bool allowed) = 0;
    // Shows the teleport-to-coordinates box.
    virtual void ShowTeleportToPanel(bool shown) = 0;
    // The world map the player is now on.
    virtual void ChangeMap(int map) = 0;
};

} // namespace TuvraClient::UI
