#pragma once

#include "panels/components/PanelComponent.h"
#include "panels/overlay/FrameRateCounter.h"
#include "panels/overlay/IUIOverlay.h"
#include "panels/overlay/InterfaceSettings.h"
#include "panels/overlay/OverlayShortcuts.h"
#include "platform/common/CivilTime.h"
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "platform/scene/WeakRef.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class AsyncProvider;
class GameObject;
} // namespace Platform::Scene
namespace Platform::Storage {
class ISettingsStore;
}
namespace Platform::UI {
class Button;
class IEventSystem;
class RectTransform;
class RichText;
class Slider;
class Toggle;
} // namespace Platform::UI
namespace TuvraClient::Network {
class SessionController;
}
namespace TuvraClient::UI::Components {
class UISwitch;
}
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::UI {

class ChatPanel;

// The layer over the world while the player walks: the buttons that open the other screens, the
// walk/run switch, the minimap and the compass, the map name, the staff's build and position line, and
// a settings pop-up (camera zoom, interface scale, fullscreen, the frame counter and the list of
// shortcuts). The heal button and the build line start hidden: only accounts allowed to use them get
// them (AllowHeal, AllowBuildInfo).
//
// Construct hands in what the controls reach; the controls are wired the first time the overlay is
// active. While active, the minimap and the compass turn with the main camera's yaw, and while the
// gameplay state is current and no input field is being edited, each button's key presses it (its
// key hint shows which).
class UIOverlay : public Components::PanelComponent, public IUIOverlay {
public:
    // The configuration's switches that take controls away.
    struct Switches {
        bool DisableBag = false;
        bool DisableMagic = false;
        bool DisableScan = false;
        bool DisableHealBtn = false;
    };

    struct Dependencies {
        Base::AppFSM::ApplicationFSM& AppFsm;
        Base::AppFSM::AppStates& States;
        Network::SessionController& Session;
        Platform::Scene::AsyncProvider& Async;
        // Raises ChatMsgReceived when a chat message arrives; may be null.
        ChatPanel* Chat = nullptr;
        // Sets the camera's distance from the player: the zoom slider's value.
        std::function<void(float)> SetCameraDistance;
        Switches Config;
        std::string AppVersion;
        // The keys the shortcuts read and the event system that says whether a field is being edited;
        // without both the shortcuts stay off.
        const Platform::Input::InputState* Input = nullptr;
        const Platform::UI::IEventSystem* Events = nullptr;
        // Keeps the interface scale and the frame counter switch between runs; may be null (not kept).
        Platform::Storage::ISettingsStore* Settings = nullptr;
    };

    // The gap between the chat button's tints, and how many tints one blink shows.
    static constexpr double BlinkStep = 0.1;
    static constexpr int BlinkTints = 6;

    // Builds the overlay "UIOverlay", hidden, under `parent`, each control named as its field;
    // "SettingsPanel" starts hidden and holds the zoom and scale sliders, the two toggles, the shortcut
    // list and "CloseSettingsButton".
    static UIOverlay& Create(Platform::Scene::GameObject& parent);

    // The smallest canvas the overlay's controls fit on whole and apart: the layout size of the canvas
    // it is made on, which holds the interface scale back where the window would show less.
    static constexpr Platform::Scene::Vector2 LayoutSize{1380.0f, 700.0f};

    static constexpr float MinZoom = 3.0f;
    static constexpr float MaxZoom = 15.0f;
    static constexpr float DefaultZoom = 12.0f;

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
    // Per cent, 75 to 200, in steps of 5.
    Platform::UI::Slider* ScaleSlider = nullptr;
    Platform::UI::RichText* ScaleCaption = nullptr;
    // Empty, or the largest scale the window holds the overlay at when that is less than the chosen one.
    Platform::UI::RichText* ScaleNote = nullptr;
    Platform::UI::Toggle* FullscreenToggle = nullptr;
    Platform::UI::Toggle* FpsToggle = nullptr;
    Platform::UI::RichText* ShortcutList = nullptr;
    // Frames per second in the lower left corner, while FpsToggle is on.
    Platform::UI::RichText* FpsLabel = nullptr;
    // The chat button's blink colours: [0] its resting tint, [1] the alert.
    std::array<Platform::Scene::Color, 2> ChatMsgBtnColors{Platform::Scene::Color{1.0f, 1.0f, 1.0f, 1.0f},
                                                           Platform::Scene::Color{1.0f, 0.0f, 0.0f, 1.0f}};

    // The Moscow date and time the day and night clock read once; unset until it has.
    std::optional<Platform::CivilTime> DateTime;

    // The fullscreen toggle was flipped: true asks for fullscreen.
    Platform::Event<bool> FullscreenToggled;

    // Once, before the overlay is first active. Applies the stored interface scale and frame counter
    // switch.
    void Construct(Dependencies dependencies);

    // Shows the window's fullscreen state on the toggle without raising FullscreenToggled.
    void ShowFullscreen(bool fullscreen);
    // Scales every canvas of the scene (drawing and hit testing), clamped into 75 to 200 %, and keeps it.
    void SetInterfaceScale(int percent);
    void ShowFps(bool shown);
    const OverlayShortcuts& Shortcuts() const { return _shortcuts; }

    void AllowHeal(bool allowed) override;
    void AllowBuildInfo(bool allowed) override;
    // "{version} x: {x} y: {z} [{chunk x} {chunk y}] time: {date}"; the ground plane's second axis is z;
    // the date is the empty one (01.01.0001 00:00:00) until the clock has set it.
    void UpdateCoordinates(const Platform::Scene::Vector3& position, Network::IntPoint chunk) override;
    void SetCompassLabel(const std::string& mapName) override;
    void ShowScanButton(bool shown) override;
    void FlipMoveMode() override;
    void EnableMoveMode(bool enabled) override;

    // A chat message arrived: the chat button blinks, unless it blinks already.
    void ChatPanelOnChatMsgReceived();
    bool IsBlinking() const;

    // Put first on the build line.
    void SetAppVersion(std::string version) { _appVersion = std::move(version); }

    std::string TypeName() const override { return "UIOverlay"; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowScaleCaption(int percent);
    void WireControls();
    void WireSettings();
    void AddShortcuts();
    void ApplySwitches();
    bool ShortcutsListen() const;
    void CountFrame();
    static Platform::Scene::Routine Blink(Platform::Scene::WeakRef<UIOverlay> overlay);
    void TintChatButton(int colour);

    std::optional<Dependencies> _parts;
    std::optional<InterfaceSettings> _interface;
    OverlayShortcuts _shortcuts;
    FrameRateCounter _frameRate;
    std::string _appVersion;
    Platform::Scene::RoutineHandle _blink;
};

} // namespace TuvraClient::UI
