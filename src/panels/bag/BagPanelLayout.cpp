// How the bag panel is laid out: built in code, every control named as the panel's fields are, so a
// driver can address "BagPanel/WearButton" or "BagPanel/CollectedItemsButton".
#include "panels/bag/BagPanel.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// Both views fill the screen below the title, 1840 x 880 units.
constexpr Vector2 ViewCenter{0.0f, -50.0f};
constexpr Vector2 ViewSize{1840.0f, 880.0f};
constexpr float ListX = -60.0f;
constexpr float DetailX = 640.0f;

// Left column: the figure and the player's health and mana under it.
void BuildFigure(GameObject& view, BagPanel& panel) {
    Platform::UI::Image& figure =
        PanelWidgets::Picture(view, "WearContainer", {-660.0f, 40.0f}, {480.0f, 720.0f});
    figure.SetPicture(Platform::UI::Picture::Named(BagPanel::FigurePicture));
    figure.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    panel.WearContainer = RectTransform::Of(figure.gameObject());
    panel.PlayerInfoLabel =
        &PanelWidgets::Text(view, "PlayerInfoLabel", "", {-660.0f, -380.0f}, {480.0f, 60.0f});
}

// Middle column: the category filter over the item list, and the way to the gathered resources.
void BuildItemList(GameObject& view, BagPanel& panel) {
    panel.TypeDropdown = &PanelWidgets::Dropdown(view, "TypeDropdown", {ListX, 400.0f}, {640.0f, 60.0f});
    panel.BagItemsContent =
        PanelWidgets::ScrollView(view, "BagItemsScroll", "BagItemsContent", {ListX, -10.0f}, {640.0f, 700.0f})
            .Content();
    panel.CollectedItemsButton = &WidgetBuilder::Button(view, "CollectedItemsButton", "Собранные ресурсы",
                                                        {ListX, -410.0f}, {640.0f, 60.0f});
}

// Right column: the selected item and the actions on it, two by two.
void BuildSelection(GameObject& view, BagPanel& panel) {
    panel.ItemPicture = &PanelWidgets::Picture(view, "ItemPicture", {DetailX, 260.0f}, {300.0f, 300.0f});
    panel.ItemDescription =
        &PanelWidgets::Text(view, "ItemDescription", "", {DetailX, -60.0f}, {520.0f, 300.0f});
    PanelWidgets::ButtonRow(view,
                            {{"UseItemButton", "Использовать", &panel.UseItemButton},
                             {"WearButton", "Надеть", &panel.WearButton}},
                            {DetailX, -270.0f}, PanelWidgets::ButtonSize, 30.0f);
    PanelWidgets::ButtonRow(view,
                            {{"TakeOffButton", "Снять", &panel.TakeOffButton},
                             {"WearLeftHandButton", "В левую руку", &panel.WearLeftHandButton}},
                            {DetailX, -370.0f}, PanelWidgets::ButtonSize, 30.0f);
}

void BuildCollectedItems(GameObject& root, BagPanel& panel) {
    GameObject& view = WidgetBuilder::Rect(root, "CollectedItemsPanel", ViewCenter, ViewSize);
    view.SetActive(false);
    panel.CollectedItemsPanel = &view;
    panel.CollectedItemsContent =
        PanelWidgets::ScrollView(view, "CollectedItemsScroll", "CollectedItemsContent", {0.0f, 30.0f},
                                 {1200.0f, 760.0f})
            .Content();
    panel.CollectedItemsCloseButton = &WidgetBuilder::Button(view, "CollectedItemsCloseButton", "Назад",
                                                             {0.0f, -400.0f}, PanelWidgets::ButtonSize);
    // Escape leaves the collected items for the bag before it closes the bag.
    Platform::UI::FocusScope::Of(view).SetCancelButton(panel.CollectedItemsCloseButton);
}

} // namespace

BagPanel& BagPanel::Create(GameObject& parent) {
    GameObject& root = PanelWidgets::Screen(parent, "BagPanel", true);
    auto& panel = root.AddComponent<BagPanel>();
    PanelWidgets::Title(root, "Сумка");
    panel.CloseBagButton = &PanelWidgets::CloseButton(root, "CloseBagButton");

    GameObject& main = WidgetBuilder::Rect(root, "MainContentPanel", ViewCenter, ViewSize);
    panel.MainContentPanel = &main;
    BuildFigure(main, panel);
    BuildItemList(main, panel);
    BuildSelection(main, panel);
    BuildCollectedItems(root, panel);
    return panel;
}

} // namespace TuvraClient::UI
