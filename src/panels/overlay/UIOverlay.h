#pragma once

#include "panels/components/PanelComponent.h"
#include "panels/overlay/IUIOverlay.h"
#include "platform/common/CivilTime.h"
#include "platform/scene/Math.h"

#include <array>
#include <optional>
#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RectTransform;
class RichText;
class Slider;
} // namespace Platform::UI
namespace TuvraClient::UI::Components {
class UISwitch;
}

namespace TuvraClient::UI {

// The layer over the world while the player walks: the buttons that open the other screens, the
// walk/run switch, the minimap and the compass, the map name, the staff's build and position line, and
// a settings pop-up with the camera zoom. The heal button and the build line start hidden: only
// accounts allowed to use them get them (AllowHeal, AllowBuildInfo).
class UIOverlay : public Components::PanelComponent, public IUIOverlay {
public:
    // Builds the overlay "UIOverlay", hidden, under `parent`, each control named as its field;
    // "SettingsPanel" starts hidden and holds "ZoomSlider" and "CloseSettingsButton".
    static UIOverlay& Create(Platform::Scene::GameObject& parent);

    static constexpr float MinZoom = 3.0f;
    static constexpr float MaxZoom = 15.0f;
    static constexpr float DefaultZoom = 8.0f;

    Components::UISwitch* MoveModeSwitch = nullptr;
    Platform::UI::Button* MinimapButton = nullptr;
    Platform::UI::Button* ChatButton = nullptr;
    Platform::UI::Button* BagButton = nullptr;
    Platform::UI::Button* AutoMoveButton = nullptr;
    Platform::UI::Button* HealButton = nullptr;
    Platform::UI::Button* MagicButton = nullptr;
    Platform::UI::Button* AbilsButton = nullptr;
    Platform::UI::Button* ScanButton = nullptr;
    Platform::UI::RichText* CompassLabel = nullptr;
    Platform::UI::RichText* BuildNumberLabel = nullptr;
    Platform::UI::RectTransform* Minimap = nullptr;
    Platform::UI::RectTransform* Compass = nullptr;
    Platform::UI::Button* SettingsButton = nullptr;
    Platform::UI::Button* CloseSettingsButton = nullptr;
    Platform::Scene::GameObject* SettingsPanel = nullptr;
    Platform::UI::Slider* ZoomSlider = nullptr;
    // The chat button's blink colours: [0] its resting tint, [1] the alert.
    std::array<Platform::Scene::Color, 2> ChatMsgBtnColors{Platform::Scene::Color{1.0f, 1.0f, 1.0f, 1.0f},
                                                           Platform::Scene::Color{1.0f, 0.0f, 0.0f, 1.0f}};

    // The Moscow date and time the day and night clock read once; unset until it has.
    std::optional<Platform::CivilTime> DateTime;

    void AllowHeal(bool allowed) override;
    void AllowBuildInfo(bool allowed) override;
    // "{version} x: {x} y: {z} [{chunk x} {chunk y}]", then " time: {DateTime}" once the clock has set
    // it; the ground plane's second axis is z.
    void UpdateCoordinates(const Platform::Scene::Vector3& position, Network::IntPoint chunk) override;
    void SetCompassLabel(const std::string& mapName) override;

    // Put first on the build line.
    void SetAppVersion(std::string version) { _appVersion = std::move(version); }

    std::string TypeName() const override { return "UIOverlay"; }

private:
    std::string _appVersion;
};

} // namespace TuvraClient::UI
