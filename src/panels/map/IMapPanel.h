#pragma once

namespace TuvraClient::UI {

// The account-level switches of the world map panel and the map it shows.
class IMapPanel {
public:
    virtual ~IMapPanel() = default;
    // Lets a tap on the map teleport the player.
    virtual void AllowTeleport(bool allowed) = 0;
    // Shows the teleport-to-coordinates box.
    virtual void ShowTeleportToPanel(bool shown) = 0;
    // The world map the player is now on.
    virtual void ChangeMap(int map) = 0;
};

} // namespace TuvraClient::UI
