#include "panels/overlay/UIOverlay.h"

#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "network/requests/WorldRequests.h"
#include "network/session/SessionController.h"
#include "panels/chat/ChatPanel.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/UISwitch.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/common/Log.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/IEventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// Where the overlay's controls are pinned: each keeps its distance from its own corner or edge of the
// screen, whatever the screen's aspect and the interface scale.
constexpr Vector2 BottomLeft{0.0f, 0.0f};
constexpr Vector2 BottomCentre{0.5f, 0.0f};
constexpr Vector2 BottomRight{1.0f, 0.0f};
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 TopCentre{0.5f, 1.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};

constexpr float ButtonRowY = -420.0f;
constexpr float RightColumnX = 790.0f;
constexpr Vector2 MinimapSize{260.0f, 260.0f};
// Behind the minimap and the compass, where their turned pictures leave the frame's corners open.
constexpr Platform::Scene::Color FrameColor{0.16f, 0.18f, 0.22f, 1.0f};
constexpr Vector2 WideButtonSize{260.0f, 70.0f};
// Wide enough for "Шаг/Бег" on one line; its right edge stays where the square buttons' would be.
constexpr Vector2 MoveModeSwitchSize{170.0f, 120.0f};

// The screen buttons along the bottom edge, left to right.
void BuildButtonRow(GameObject& root, UIOverlay& overlay) {
    PanelWidgets::ButtonRow(root,
                            {{"ChatButton", "Чат", &overlay.ChatButton},
                             {"BagButton", "Сумка", &overlay.BagButton},
                             {"MagicButton", "Магия", &overlay.MagicButton},
                             {"AbilsButton", "Умения", &overlay.AbilsButton},
                             {"ScanButton", "Поиск", &overlay.ScanButton},
                             {"AutoMoveButton", "Авто", &overlay.AutoMoveButton},
                             {"HealButton", "Лечить", &overlay.HealButton}},
                            {-360.0f, ButtonRowY}, PanelWidgets::IconButtonSize, 30.0f);
    for (Platform::UI::Button* button :
         {overlay.ChatButton, overlay.BagButton, overlay.MagicButton, overlay.AbilsButton, overlay.ScanButton,
          overlay.AutoMoveButton, overlay.HealButton}) {
        WidgetBuilder::Pin(button->gameObject(), BottomLeft);
    }
}

void BuildMoveModeSwitch(GameObject& root, UIOverlay& overlay) {
    Platform::UI::Button& button =
        WidgetBuilder::Button(root, "MoveModeSwitch", "Шаг/Бег", {815.0f, ButtonRowY}, MoveModeSwitchSize);
    GameObject& object = button.gameObject();
    WidgetBuilder::Pin(object, BottomRight);
    overlay.MoveModeSwitch = &object.AddComponent<Components::UISwitch>(
        object.GetComponent<Platform::UI::Image>(), Platform::UI::Picture{}, Platform::UI::Picture{});
}

// A picture that turns with the camera inside an upright frame "{name}Frame" of `size`, which clips it.
// The picture is larger than its frame by the square root of two, so that turned it still fills it.
RectTransform& TurningPicture(GameObject& root, const std::string& name, Vector2 center, Vector2 size) {
    Platform::UI::Image& frame = PanelWidgets::Picture(root, name + "Frame", center, size);
    frame.SetColor(FrameColor);
    frame.gameObject().AddComponent<Platform::UI::RectMask>();
    Platform::UI::Image& picture =
        PanelWidgets::Picture(frame.gameObject(), name, Vector2(0.0f), size * 1.4143f);
    picture.SetRaycastTarget(false);
    return *RectTransform::Of(picture.gameObject());
}

// The map corner (top right) and the compass (top left), each with what belongs to it.
void BuildNavigation(GameObject& root, UIOverlay& overlay) {
    const Vector2 minimapCenter{RightColumnX, 540.0f - PanelWidgets::Margin - MinimapSize.y * 0.5f};
    overlay.Minimap = &TurningPicture(root, "Minimap", minimapCenter, MinimapSize);
    overlay.MinimapButton = &WidgetBuilder::Button(root, "MinimapButton", "Карта",
                                                   {RightColumnX, minimapCenter.y - 180.0f}, WideButtonSize);
    overlay.SettingsButton = &WidgetBuilder::Button(root, "SettingsButton", "Настройки",
                                                    {RightColumnX, minimapCenter.y - 270.0f}, WideButtonSize);
    overlay.Compass = &TurningPicture(root, "Compass", {-840.0f, 420.0f}, {160.0f, 160.0f});
    overlay.CompassLabel = &PanelWidgets::Text(root, "CompassLabel", "", {0.0f, 480.0f}, {760.0f, 60.0f},
                                               PanelWidgets::TitleFontSize);
    // The place's name stands in the middle of the top edge, however long it is.
    overlay.CompassLabel->SetAlignment(Platform::UI::HorizontalAlignment::Center,
                                       Platform::UI::VerticalAlignment::Top);
    overlay.BuildNumberLabel =
        &PanelWidgets::Text(root, "BuildNumberLabel", "", {0.0f, -515.0f}, {1000.0f, 40.0f}, 22.0f);
    WidgetBuilder::Pin(*overlay.Minimap->gameObject().Parent(), TopRight);
    WidgetBuilder::Pin(overlay.MinimapButton->gameObject(), TopRight);
    WidgetBuilder::Pin(overlay.SettingsButton->gameObject(), TopRight);
    WidgetBuilder::Pin(*overlay.Compass->gameObject().Parent(), TopLeft);
    WidgetBuilder::Pin(overlay.CompassLabel->gameObject(), TopCentre);
    WidgetBuilder::Pin(overlay.BuildNumberLabel->gameObject(), BottomCentre);
}

// The settings pop-up, in the middle of the overlay, fits within the overlay's layout size: whatever the
// scale, the player can reach it (the O key opens it) and undo.
constexpr Vector2 SettingsSize{1000.0f, 540.0f};
constexpr float SettingsColumnX = 245.0f;
constexpr Vector2 SettingsControlSize{460.0f, 40.0f};
constexpr Vector2 SettingsToggleSize{460.0f, 50.0f};
constexpr float ScaleStep = 5.0f;
constexpr Platform::Scene::Color NoteColor{0.85f, 0.58f, 0.16f, 1.0f};
// Larger than any canvas (the widest window at the smallest scale).
constexpr Vector2 ShadeSize{12000.0f, 12000.0f};
constexpr Platform::Scene::Color ShadeColor{0.0f, 0.0f, 0.0f, 0.45f};

std::string ScaleCaptionText(int percent) {
    return "Масштаб: " + std::to_string(percent) + " %";
}

// Beside the caption, in the accent colour: the largest scale the window holds the overlay at, where
// that is less than the chosen one.
std::string ScaleNoteText(int percent, int largest) {
    return largest < percent ? "вмещается " + std::to_string(largest) + " %" : "";
}

int SliderPercent(float value) {
    return static_cast<int>(std::lround(value / ScaleStep) * static_cast<long>(ScaleStep));
}

void BuildSettingsControls(GameObject& settings, UIOverlay& overlay) {
    const float left = -SettingsColumnX;
    const float right = SettingsColumnX;
    PanelWidgets::Text(settings, "ZoomCaption", "Дальность камеры", {left, 130.0f}, SettingsControlSize);
    overlay.ZoomSlider = &PanelWidgets::Slider(settings, "ZoomSlider", {left, 85.0f}, SettingsControlSize);
    overlay.ZoomSlider->SetRange(UIOverlay::MinZoom, UIOverlay::MaxZoom);
    overlay.ZoomSlider->SetValueWithoutNotify(UIOverlay::DefaultZoom);
    overlay.ScaleCaption = &PanelWidgets::Text(settings, "ScaleCaption",
                                               ScaleCaptionText(InterfaceSettings::DefaultScalePercent),
                                               {right, 130.0f}, SettingsControlSize);
    overlay.ScaleNote =
        &PanelWidgets::Text(settings, "ScaleNote", "", {right, 130.0f}, SettingsControlSize, 22.0f);
    overlay.ScaleNote->SetAlignment(Platform::UI::HorizontalAlignment::Right,
                                    Platform::UI::VerticalAlignment::Bottom);
    overlay.ScaleNote->SetColor(NoteColor);
    overlay.ScaleSlider = &PanelWidgets::Slider(settings, "ScaleSlider", {right, 85.0f}, SettingsControlSize);
    overlay.ScaleSlider->SetRange(static_cast<float>(InterfaceSettings::MinScalePercent),
                                  static_cast<float>(InterfaceSettings::MaxScalePercent));
    overlay.ScaleSlider->SetValueWithoutNotify(static_cast<float>(InterfaceSettings::DefaultScalePercent));
    overlay.FullscreenToggle = &Components::WidgetBuilder::Toggle(
        settings, "FullscreenToggle", "Во весь экран", {left, 20.0f}, SettingsToggleSize);
    overlay.FpsToggle = &Components::WidgetBuilder::Toggle(settings, "FpsToggle", "Кадры в секунду",
                                                           {right, 20.0f}, SettingsToggleSize);
    overlay.ShortcutList =
        &PanelWidgets::Text(settings, "ShortcutList", "", {0.0f, -110.0f}, {940.0f, 150.0f}, 22.0f);
}

void BuildSettings(GameObject& root, UIOverlay& overlay) {
    GameObject& settings = WidgetBuilder::Rect(root, "SettingsPanel", Vector2(0.0f), SettingsSize);
    settings.SetActive(false);
    // While the pop-up is up, a shade over the whole screen dims the world and the overlay around it and
    // takes the presses meant for them: the pop-up is answered first.
    WidgetBuilder::Background(WidgetBuilder::Rect(settings, "Shade", Vector2(0.0f), ShadeSize), ShadeColor);
    PanelWidgets::Box(settings, "Face", Vector2(0.0f), SettingsSize);
    overlay.SettingsPanel = &settings;
    // No close button in its corner: the caption stands in the middle.
    PanelWidgets::Title(settings, "Настройки")
        .SetAlignment(Platform::UI::HorizontalAlignment::Center, Platform::UI::VerticalAlignment::Top);
    BuildSettingsControls(settings, overlay);
    overlay.CloseSettingsButton = &WidgetBuilder::Button(settings, "CloseSettingsButton", "Закрыть",
                                                         {0.0f, -225.0f}, PanelWidgets::ButtonSize);
    // Escape closes the pop-up as its button does.
    Platform::UI::FocusScope::Of(settings).SetCancelButton(overlay.CloseSettingsButton);
    overlay.FpsLabel = &PanelWidgets::Text(root, "FpsLabel", "", {-880.0f, -515.0f}, {140.0f, 36.0f}, 22.0f);
    WidgetBuilder::Pin(overlay.FpsLabel->gameObject(), BottomLeft);
    overlay.FpsLabel->gameObject().SetActive(false);
}

} // namespace

UIOverlay& UIOverlay::Create(GameObject& parent) {
    // Transparent: the world shows through, and presses between the controls reach it.
    GameObject& root = PanelWidgets::Screen(parent, "UIOverlay", false);
    auto& overlay = root.AddComponent<UIOverlay>();
    BuildNavigation(root, overlay);
    BuildButtonRow(root, overlay);
    BuildMoveModeSwitch(root, overlay);
    BuildSettings(root, overlay);
    overlay.AllowHeal(false);
    overlay.AllowBuildInfo(false);
    return overlay;
}

void UIOverlay::Construct(Dependencies dependencies) {
    _parts.emplace(std::move(dependencies));
    _appVersion = _parts->AppVersion;
    if (_parts->Settings != nullptr) {
        _interface.emplace(*_parts->Settings);
        SetInterfaceScale(_interface->ScalePercent());
        ShowFps(_interface->ShowFps());
    }
}

// The first time the overlay is active.
void UIOverlay::Start() {
    if (!_parts) {
        Platform::Log::Warning("UIOverlay: shown before Construct; its controls stay unwired");
        return;
    }
    WireControls();
    WireSettings();
    AddShortcuts();
    ApplySwitches();
}

void UIOverlay::WireControls() {
    Dependencies& parts = *_parts;
    auto& fsm = parts.AppFsm;
    auto& states = parts.States;
    const auto opens = [&fsm](Base::AppFSM::IAppState& state) {
        return [&fsm, &state] { fsm.ChangeState(state); };
    };
    MinimapButton->OnClick.Subscribe(opens(states.Map));
    ChatButton->OnClick.Subscribe(opens(states.Chat));
    BagButton->OnClick.Subscribe(opens(states.Bag));
    MagicButton->OnClick.Subscribe(opens(states.Magic));
    AbilsButton->OnClick.Subscribe(opens(states.Abils));
    AutoMoveButton->OnClick.Subscribe([this] { AutoMove.Raise(); });
    ScanButton->OnClick.Subscribe([this] { StartScan.Raise(); });
    HealButton->OnClick.Subscribe(
        [&session = parts.Session] { session.SendMsg(Network::Requests::HealRequest{}.ToString()); });
    ZoomSlider->OnValueChanged.Subscribe([this](float distance) {
        if (_parts->SetCameraDistance) {
            _parts->SetCameraDistance(distance);
        }
    });
    MoveModeSwitch->StateChanged.Subscribe([this](bool running) { MoveModeChanged.Raise(running); });
    if (parts.Chat != nullptr) {
        parts.Chat->ChatMsgReceived.Subscribe([this] { ChatPanelOnChatMsgReceived(); });
    }
}

// The scale chosen on the slider applies when the pop-up closes: the slider follows the pointer, so
// scaling it while it is dragged would move it away under the pointer.
void UIOverlay::WireSettings() {
    SettingsButton->OnClick.Subscribe([this] {
        SettingsPanel->SetActive(true);
        ShowScaleCaption(SliderPercent(ScaleSlider->Value()));
    });
    CloseSettingsButton->OnClick.Subscribe([this] {
        SettingsPanel->SetActive(false);
        SetInterfaceScale(SliderPercent(ScaleSlider->Value()));
    });
    ScaleSlider->OnValueChanged.Subscribe([this](float value) { ShowScaleCaption(SliderPercent(value)); });
    FullscreenToggle->OnValueChanged.Subscribe([this](bool on) { FullscreenToggled.Raise(on); });
    FpsToggle->OnValueChanged.Subscribe([this](bool on) {
        ShowFps(on);
        if (_interface) {
            _interface->SetShowFps(on);
        }
    });
}

void UIOverlay::AddShortcuts() {
    using Platform::Input::Key;
    const std::vector<OverlayShortcuts::Shortcut> shortcuts{
        {Key::C, "C", "чат", ChatButton},
        {Key::B, "B", "сумка", BagButton},
        {Key::M, "M", "карта", MinimapButton},
        {Key::K, "K", "магия", MagicButton},
        {Key::L, "L", "умения", AbilsButton},
        {Key::F, "F", "поиск", ScanButton},
        {Key::R, "R", "шаг или бег", MoveModeSwitch->gameObject().GetComponent<Platform::UI::Button>()},
        {Key::Space, "Пробел", "авто", AutoMoveButton},
        {Key::H, "H", "лечить", HealButton},
        {Key::O, "O", "настройки", SettingsButton}};
    for (const OverlayShortcuts::Shortcut& shortcut : shortcuts) {
        _shortcuts.Add(shortcut);
    }
    ShortcutList->SetText("Клавиши:    " + _shortcuts.Summary());
}

void UIOverlay::ApplySwitches() {
    const Switches& config = _parts->Config;
    BagButton->gameObject().SetActive(!config.DisableBag);
    MagicButton->gameObject().SetActive(!config.DisableMagic);
    ScanButton->gameObject().SetActive(!config.DisableScan);
    if (config.DisableHealBtn) {
        HealButton->gameObject().SetActive(false);
    }
}

// The minimap and the compass turn about their own axis with the camera's yaw.
void UIOverlay::Update() {
    if (ShortcutsListen()) {
        _shortcuts.Fire(*_parts->Input);
    }
    CountFrame();
    const Platform::Scene::Camera* camera = Platform::Scene::Camera::Main(gameObject().GetScene());
    if (camera == nullptr) {
        return;
    }
    const float yaw = camera->transform().EulerAngles().y;
    const Platform::Scene::Quaternion turn = Platform::Scene::Euler(0.0f, 0.0f, yaw);
    Minimap->transform().SetRotation(turn);
    Compass->transform().SetRotation(turn);
}

// Only over the world itself: another state's panel (the chat, a dialog) has the keys, and so does an
// input field being edited.
bool UIOverlay::ShortcutsListen() const {
    return _parts && _parts->Input != nullptr && _parts->Events != nullptr &&
           _parts->AppFsm.IsCurrent(_parts->States.Gameplay) && !_parts->Events->IsEditingText();
}

void UIOverlay::CountFrame() {
    const std::optional<int> reading = _frameRate.Tick(gameObject().GetScene().GetClock().DeltaTime());
    if (reading && FpsLabel->gameObject().ActiveSelf()) {
        FpsLabel->SetText(std::to_string(*reading) + " FPS");
    }
}

void UIOverlay::ShowFullscreen(bool fullscreen) {
    FullscreenToggle->SetIsOnWithoutNotify(fullscreen);
}

void UIOverlay::SetInterfaceScale(int percent) {
    percent = std::clamp(percent, InterfaceSettings::MinScalePercent, InterfaceSettings::MaxScalePercent);
    for (Platform::UI::Canvas* canvas : gameObject().GetScene().RoleList<Platform::UI::Canvas>()) {
        canvas->SetInterfaceScale(static_cast<float>(percent) / 100.0f);
    }
    ScaleSlider->SetValueWithoutNotify(static_cast<float>(percent));
    ShowScaleCaption(percent);
    if (_interface && _interface->ScalePercent() != percent) {
        _interface->SetScalePercent(percent);
    }
}

// A note beside the caption says so where the window cannot hold the overlay at the chosen scale.
void UIOverlay::ShowScaleCaption(int percent) {
    ScaleCaption->SetText(ScaleCaptionText(percent));
    const auto* canvas = gameObject().GetComponentInParent<Platform::UI::Canvas>();
    const int largest = canvas != nullptr
                            ? static_cast<int>(std::floor(canvas->LargestInterfaceScale() * 100.0f + 0.01f))
                            : InterfaceSettings::MaxScalePercent;
    ScaleNote->SetText(ScaleNoteText(percent, largest));
}

void UIOverlay::ShowFps(bool shown) {
    FpsToggle->SetIsOnWithoutNotify(shown);
    FpsLabel->gameObject().SetActive(shown);
}

void UIOverlay::AllowHeal(bool allowed) {
    if (HealButton != nullptr) {
        HealButton->gameObject().SetActive(allowed && !(_parts && _parts->Config.DisableHealBtn));
    }
}

void UIOverlay::AllowBuildInfo(bool allowed) {
    if (BuildNumberLabel != nullptr) {
        BuildNumberLabel->gameObject().SetActive(allowed);
    }
}

void UIOverlay::UpdateCoordinates(const Platform::Scene::Vector3& position, Network::IntPoint chunk) {
    if (BuildNumberLabel == nullptr) {
        return;
    }
    std::ostringstream line;
    line << _appVersion << " x: " << position.x << " y: " << position.z << " [" << chunk.x << ' ' << chunk.y
         << "] time: " << DateTime.value_or(Platform::CivilTime{}).ToString();
    BuildNumberLabel->SetText(line.str());
}

void UIOverlay::SetCompassLabel(const std::string& mapName) {
    if (CompassLabel != nullptr) {
        CompassLabel->SetText(mapName);
    }
}

void UIOverlay::ShowScanButton(bool shown) {
    if (ScanButton != nullptr) {
        ScanButton->gameObject().SetActive(shown && !(_parts && _parts->Config.DisableScan));
    }
}

void UIOverlay::FlipMoveMode() {
    if (MoveModeSwitch != nullptr) {
        MoveModeSwitch->ChangeState();
    }
}

void UIOverlay::EnableMoveMode(bool enabled) {
    if (MoveModeSwitch != nullptr) {
        MoveModeSwitch->SetEnabled(enabled);
    }
}

void UIOverlay::ChatPanelOnChatMsgReceived() {
    if (IsBlinking() || !_parts) {
        return;
    }
    _blink = _parts->Async.StartAsync(Blink(Platform::Scene::MakeWeak(*this)));
}

bool UIOverlay::IsBlinking() const {
    return !_blink.IsDone();
}

// Alert, rest, alert, rest, alert, rest: it ends on the resting tint.
Platform::Scene::Routine UIOverlay::Blink(Platform::Scene::WeakRef<UIOverlay> overlay) {
    for (int tint = 0; tint < BlinkTints; ++tint) {
        co_await Platform::Scene::WaitSeconds(BlinkStep);
        UIOverlay* alive = overlay.Get();
        if (alive == nullptr) {
            co_return;
        }
        alive->TintChatButton(tint % 2 == 0 ? 1 : 0);
    }
}

void UIOverlay::TintChatButton(int colour) {
    if (auto* image = ChatButton->gameObject().GetComponent<Platform::UI::Image>()) {
        image->SetColor(ChatMsgBtnColors[static_cast<std::size_t>(colour)]);
    }
}

} // namespace TuvraClient::UI
