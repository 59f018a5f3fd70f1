#include "panels/overlay/UIOverlay.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/UISwitch.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"

#include <sstream>

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

constexpr float ButtonRowY = -420.0f;
constexpr float RightColumnX = 790.0f;
constexpr Vector2 MinimapSize{260.0f, 260.0f};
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
                             {"HealButton", "Лечение", &overlay.HealButton}},
                            {-360.0f, ButtonRowY}, PanelWidgets::IconButtonSize, 30.0f);
}

void BuildMoveModeSwitch(GameObject& root, UIOverlay& overlay) {
    Platform::UI::Button& button =
        WidgetBuilder::Button(root, "MoveModeSwitch", "Шаг/Бег", {815.0f, ButtonRowY}, MoveModeSwitchSize);
    GameObject& object = button.gameObject();
    overlay.MoveModeSwitch = &object.AddComponent<Components::UISwitch>(
        object.GetComponent<Platform::UI::Image>(), Platform::UI::Picture{}, Platform::UI::Picture{});
}

// The map corner (top right) and the compass (top left), each with what belongs to it.
void BuildNavigation(GameObject& root, UIOverlay& overlay) {
    const Vector2 minimapCenter{RightColumnX, 540.0f - PanelWidgets::Margin - MinimapSize.y * 0.5f};
    overlay.Minimap =
        RectTransform::Of(PanelWidgets::Picture(root, "Minimap", minimapCenter, MinimapSize).gameObject());
    overlay.MinimapButton = &WidgetBuilder::Button(root, "MinimapButton", "Карта",
                                                   {RightColumnX, minimapCenter.y - 180.0f}, WideButtonSize);
    overlay.SettingsButton = &WidgetBuilder::Button(root, "SettingsButton", "Настройки",
                                                    {RightColumnX, minimapCenter.y - 270.0f}, WideButtonSize);
    overlay.Compass = RectTransform::Of(
        PanelWidgets::Picture(root, "Compass", {-840.0f, 420.0f}, {160.0f, 160.0f}).gameObject());
    overlay.CompassLabel = &PanelWidgets::Text(root, "CompassLabel", "", {0.0f, 480.0f}, {800.0f, 60.0f},
                                               PanelWidgets::TitleFontSize);
    overlay.BuildNumberLabel =
        &PanelWidgets::Text(root, "BuildNumberLabel", "", {0.0f, -515.0f}, {1400.0f, 40.0f}, 22.0f);
}

void BuildSettings(GameObject& root, UIOverlay& overlay) {
    GameObject& settings = PanelWidgets::Box(root, "SettingsPanel", Vector2(0.0f), {800.0f, 400.0f});
    settings.SetActive(false);
    overlay.SettingsPanel = &settings;
    PanelWidgets::Title(settings, "Настройки");
    PanelWidgets::Text(settings, "ZoomCaption", "Дальность камеры", {0.0f, 70.0f}, {640.0f, 40.0f});
    overlay.ZoomSlider = &PanelWidgets::Slider(settings, "ZoomSlider", {0.0f, 10.0f}, {640.0f, 40.0f});
    overlay.ZoomSlider->SetRange(UIOverlay::MinZoom, UIOverlay::MaxZoom);
    overlay.ZoomSlider->SetValueWithoutNotify(UIOverlay::DefaultZoom);
    overlay.CloseSettingsButton = &WidgetBuilder::Button(settings, "CloseSettingsButton", "Закрыть",
                                                         {0.0f, -130.0f}, PanelWidgets::ButtonSize);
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

void UIOverlay::AllowHeal(bool allowed) {
    if (HealButton != nullptr) {
        HealButton->gameObject().SetActive(allowed);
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
         << ']';
    if (DateTime) {
        line << " time: " << DateTime->ToString();
    }
    BuildNumberLabel->SetText(line.str());
}

void UIOverlay::SetCompassLabel(const std::string& mapName) {
    if (CompassLabel != nullptr) {
        CompassLabel->SetText(mapName);
    }
}

} // namespace TuvraClient::UI
