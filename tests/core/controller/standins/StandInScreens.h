#pragma once

#include "panels/map/IMapPanel.h"
#include "panels/overlay/ICraftProgress.h"
#include "panels/overlay/IProgressVisualizer.h"
#include "panels/overlay/IUIOverlay.h"

#include <string>

// The screens the controller drives, as tests see them: what they were told, remembered.

namespace TuvraClient::Base::StandIns {

// The overlay's switches and coordinates, remembered.
class StandInUIOverlay final : public UI::IUIOverlay {
public:
    void AllowHeal(bool allowed) override { HealAllowed = allowed; }
    void AllowBuildInfo(bool allowed) override { BuildInfoAllowed = allowed; }
    void UpdateCoordinates(const Platform::Scene::Vector3& position, Network::IntPoint chunk) override {
        Position = position;
        Chunk = chunk;
        ++CoordinateUpdates;
    }
    void SetCompassLabel(const std::string& mapName) override { CompassLabel = mapName; }
    void ShowScanButton(bool shown) override { ScanButtonShown = shown; }
    // Flips as the real switch does: the change is raised.
    void FlipMoveMode() override {
        Running = !Running;
        MoveModeChanged.Raise(Running);
    }
    void EnableMoveMode(bool enabled) override { MoveModeEnabled = enabled; }

    bool ScanButtonShown = true;
    bool Running = false;
    bool MoveModeEnabled = true;
    bool HealAllowed = false;
    bool BuildInfoAllowed = false;
    Platform::Scene::Vector3 Position{0.0f};
    Network::IntPoint Chunk;
    int CoordinateUpdates = 0;
    std::string CompassLabel;
};

class StandInMapPanel final : public UI::IMapPanel {
public:
    void AllowTeleport(bool allowed) override { TeleportAllowed = allowed; }
    void ShowTeleportToPanel(bool shown) override { TeleportToPanelShown = shown; }
    void ChangeMap(int map) override { Map = map; }

    bool TeleportAllowed = false;
    bool TeleportToPanelShown = false;
    int Map = 0;
};

// Remembers the title and time; the countdown never runs, so ScanCompleted is raised only by hand.
class StandInProgressVisualizer final : public UI::IProgressVisualizer {
public:
    void SetTitle(const std::string& title) override { Title = title; }
    void SetTime(float seconds) override { Time = seconds; }

    std::string Title;
    float Time = 0.0f;
};

// The craft countdown's timer and visibility, remembered.
class StandInCraftProgress final : public UI::ICraftProgress {
public:
    void SetTimer(float seconds) override { Timer = seconds; }
    void Show(bool shown) override { Shown = shown; }

    float Timer = 0.0f;
    bool Shown = false;
};

} // namespace TuvraClient::Base::StandIns
