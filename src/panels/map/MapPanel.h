#pragma once

#include "panels/components/PanelComponent.h"
#include "panels/map/IMapPanel.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class InputField;
class RectTransform;
} // namespace Platform::UI

namespace TuvraClient::UI {

class MapViewer;

// The world map screen: the map picture with the player's marker and the marked point, a teleport to
// the marked chunk, and, for accounts with the right, a box to jump to typed world coordinates.
class MapPanel : public Components::PanelComponent, public IMapPanel {
public:
    // Builds the panel "MapPanel", hidden, under `parent`, each control named as its field: "Map" holds
    // the markers "Arrow" and "Circle"; "TeleportToPanel" starts hidden and holds "TeleportX",
    // "TeleportY" and "TeleportToButton".
    static MapPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* Arrow = nullptr;
    Platform::UI::RectTransform* Circle = nullptr;
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* TeleportButton = nullptr;
    MapViewer* Map = nullptr;
    Platform::Scene::GameObject* TeleportToPanel = nullptr;
    Platform::UI::InputField* TeleportX = nullptr;
    Platform::UI::InputField* TeleportY = nullptr;
    Platform::UI::Button* TeleportToButton = nullptr;

    void AllowTeleport(bool allowed) override { _allowTeleport = allowed; }
    bool IsTeleportAllowed() const { return _allowTeleport; }
    void ShowTeleportToPanel(bool shown) override;
    void ChangeMap(int map) override { _map = map; }
    int CurrentMap() const { return _map; }

    std::string TypeName() const override { return "MapPanel"; }

private:
    bool _allowTeleport = false;
    int _map = 0;
};

} // namespace TuvraClient::UI
