#pragma once

#include "network/IntPoint.h"
#include "platform/common/Event.h"
#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::UI {

// What the controller switches and fills on the world overlay, and what the player asks of it.
class IUIOverlay {
public:
    virtual ~IUIOverlay() = default;

    // The auto-move button was pressed.
    Platform::Event<> AutoMove;
    // The scan button was pressed.
    Platform::Event<> StartScan;
    // The walk/run switch changed: true is run.
    Platform::Event<bool> MoveModeChanged;

    // The heal button, for accounts allowed to heal themselves.
    virtual void AllowHeal(bool allowed) = 0;
    // The build and position line, for staff accounts.
    virtual void AllowBuildInfo(bool allowed) = 0;
    // The player's position and the chunk it stands in.
    virtual void UpdateCoordinates(const Platform::Scene::Vector3& position, Network::IntPoint chunk) = 0;
    // The name of the world map the player is on, under the compass.
    virtual void SetCompassLabel(const std::string& mapName) = 0;
    // Shows or hides the scan button; it never shows while the configuration switches scanning off.
    virtual void ShowScanButton(bool shown) = 0;
    // Flips the walk/run switch as a press would (MoveModeChanged follows).
    virtual void FlipMoveMode() = 0;
    // Lets the walk/run switch take presses, or not; its state stays.
    virtual void EnableMoveMode(bool enabled) = 0;
};

} // namespace TuvraClient::UI
