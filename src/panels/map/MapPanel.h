#pragma once

#include "network/IntPoint.h"
#include "panels/components/PanelComponent.h"
#include "panels/map/IMapPanel.h"
#include "platform/ui/Picture.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {
class Clock;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class InputField;
class RectTransform;
class ScrollRect;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::UI {

class IMapPanelWorld;
class MapViewer;

// The world map screen: the current map's picture with the player's arrow at their chunk, turned the way
// they face. Accounts with the right mark a chunk by tapping twice within DoubleTapSeconds and teleport
// there (not into water), or type world coordinates and jump there. The panel only raises Teleported
// and TeleportedTo; the application moves the player.
//
// The picture is shown at its own size, ChunkUnits units a chunk measured from its lower-left corner, in
// a scroll view that can be dragged both ways; opening the panel brings the arrow into view.
class MapPanel : public Components::PanelComponent, public IMapPanel {
public:
    static constexpr int ChunkUnits = 10;
    static constexpr double DoubleTapSeconds = 0.3;

    // The picture of each world map, by map number: made when that map is first shown (a map picture
    // is large, so only the one shown is held); an empty picture for a number without one.
    struct Settings {
        std::function<Platform::UI::Picture(int map)> Maps;
    };

    struct Dependencies {
        Settings MapSettings;
        const IMapPanelWorld& World;
        Base::AppFSM::ApplicationFSM& ApplicationFsm;
        Base::AppFSM::IAppState& GameplayState;
        const Platform::Scene::Clock& Clock;
        // The arrow's and the circle's pictures; empty ones show plain squares.
        Platform::UI::Picture ArrowPicture;
        Platform::UI::Picture CirclePicture;
    };

    // Builds the panel "MapPanel", hidden, under `parent`, each control named as its field: the scroll
    // view "MapView" holds the picture "Map" with the markers "Arrow" and "Circle"; "TeleportToPanel"
    // starts hidden and holds "TeleportX", "TeleportY" and "TeleportToButton".
    static MapPanel& Create(Platform::Scene::GameObject& parent);

    // Wires the buttons and the picture and shows the current map. Once.
    void Construct(Dependencies dependencies);

    // Places the arrow (and hides the mark) before showing.
    void Show(bool shown) override;

    void AllowTeleport(bool allowed) override { _allowTeleport = allowed; }
    bool IsTeleportAllowed() const { return _allowTeleport; }
    void ShowTeleportToPanel(bool shown) override;
    // Shows the picture of `map`; a number without a picture is logged and leaves the picture as it is.
    void ChangeMap(int map) override;
    int CurrentMap() const { return _map; }

    // A tap on the map picture at `position` (canvas units) at the clock's time.
    void OnMapClicked(Platform::Scene::Vector2 position);
    // Marks the chunk under `position` (canvas units) with the circle; the teleport button shows only
    // for a chunk without water. A position off the picture shows the circle where it was and marks
    // nothing.
    void SetPointer(Platform::Scene::Vector2 position);
    // The typed coordinates, when both are numbers.
    std::optional<Platform::Scene::Vector2> TypedPoint() const;

    Network::IntPoint SelectedPoint() const { return _selectedPoint; }
    // The arrow's turn on screen in degrees, counter-clockwise, in (-180, 180].
    float ArrowAngle() const;

    Platform::UI::RectTransform* Arrow = nullptr;
    Platform::UI::RectTransform* Circle = nullptr;
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* TeleportButton = nullptr;
    MapViewer* Map = nullptr;
    Platform::UI::ScrollRect* MapView = nullptr;
    Platform::Scene::GameObject* TeleportToPanel = nullptr;
    Platform::UI::InputField* TeleportX = nullptr;
    Platform::UI::InputField* TeleportY = nullptr;
    Platform::UI::Button* TeleportToButton = nullptr;

    std::string TypeName() const override { return "MapPanel"; }

    // A number as typed: digits with an optional sign and a decimal point, spaces around allowed.
    static std::optional<float> ParseCoordinate(std::string_view text);

private:
    void PlaceArrow();
    void ScrollToArrow();

    std::optional<Dependencies> _dependencies;
    bool _allowTeleport = false;
    int _map = 0;
    std::optional<double> _clickTs;
    Network::IntPoint _selectedPoint{0, 0};
};

} // namespace TuvraClient::UI
