#include "panels/map/MapPanel.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "panels/map/MapViewer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// The column of controls right of the map.
constexpr float ColumnX = 810.0f;
constexpr Vector2 MarkerSize{40.0f, 40.0f};

void BuildMap(GameObject& root, MapPanel& panel) {
    Platform::UI::Image& picture = PanelWidgets::Picture(root, "Map", {-130.0f, 0.0f}, {1580.0f, 1000.0f});
    panel.Map = &picture.gameObject().AddComponent<MapViewer>();
    // The markers are children of the picture so that they are placed in its units.
    panel.Arrow = RectTransform::Of(
        PanelWidgets::Picture(picture.gameObject(), "Arrow", Vector2(0.0f), MarkerSize).gameObject());
    panel.Circle = RectTransform::Of(
        PanelWidgets::Picture(picture.gameObject(), "Circle", Vector2(0.0f), MarkerSize).gameObject());
}

void BuildTeleportTo(GameObject& root, MapPanel& panel) {
    GameObject& box = PanelWidgets::Box(root, "TeleportToPanel", {ColumnX, -160.0f}, {220.0f, 400.0f});
    box.SetActive(false);
    panel.TeleportToPanel = &box;
    panel.TeleportX = &WidgetBuilder::Input(box, "TeleportX", {0.0f, 120.0f}, {180.0f, 60.0f});
    panel.TeleportY = &WidgetBuilder::Input(box, "TeleportY", {0.0f, 30.0f}, {180.0f, 60.0f});
    panel.TeleportToButton =
        &WidgetBuilder::Button(box, "TeleportToButton", "Перейти", {0.0f, -110.0f}, {180.0f, 70.0f});
}

} // namespace

MapPanel& MapPanel::Create(GameObject& parent) {
    GameObject& root = PanelWidgets::Screen(parent, "MapPanel", true);
    auto& panel = root.AddComponent<MapPanel>();
    BuildMap(root, panel);
    panel.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    panel.TeleportButton = &WidgetBuilder::Button(root, "TeleportButton", "Телепорт", {ColumnX, 365.0f},
                                                  PanelWidgets::ButtonSize);
    BuildTeleportTo(root, panel);
    return panel;
}

void MapPanel::ShowTeleportToPanel(bool shown) {
    if (TeleportToPanel != nullptr) {
        TeleportToPanel->SetActive(shown);
    }
}

} // namespace TuvraClient::UI
