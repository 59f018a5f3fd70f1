#pragma once

#include "network/IntPoint.h"
#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::UI {

// What the controller switches and fills on the world overlay.
class IUIOverlay {
public:
    virtual ~IUIOverlay() = default;
    // The heal button, for accounts allowed to heal themselves.
    virtual void AllowHeal(bool allowed) = 0;
    // The build and position line, for staff accounts.
    virtual void AllowBuildInfo(bool allowed) = 0;
    // The player's position and the chunk it stands in.
    virtual void UpdateCoordinates(const Platform::Scene::Vector3& position, Network::IntPoint chunk) = 0;
    // The name of the world map the player is on, under the compass.
    virtual void SetCompassLabel(const std::string& mapName) = 0;
};

} // namespace TuvraClient::UI
