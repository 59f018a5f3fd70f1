#pragma once

#include "panels/components/PanelComponent.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Dropdown;
class Image;
class RectTransform;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The bag screen. Its main view lists the bag's items by category beside the figure wearing the worn
// ones, shows the selected item with the actions on it, and the player's health and mana; the second
// view lists the gathered resources. Exactly one of the two views shows; the main one at first.
class BagPanel : public Components::PanelComponent {
public:
    // Builds the panel "BagPanel", hidden, under `parent`, each control named as its field:
    // "MainContentPanel" holds the item list "BagItemsScroll/BagItemsContent", the figure
    // "WearContainer" and the selected item's controls; "CollectedItemsPanel" starts hidden and holds
    // "CollectedItemsScroll/CollectedItemsContent" and "CollectedItemsCloseButton".
    static BagPanel& Create(Platform::Scene::GameObject& parent);

    static constexpr float ItemPictureScale = 2.0f;

    Platform::UI::RichText* PlayerInfoLabel = nullptr;
    Platform::UI::Dropdown* TypeDropdown = nullptr;
    Platform::UI::RectTransform* BagItemsContent = nullptr;
    Platform::UI::Image* ItemPicture = nullptr;
    Platform::UI::RichText* ItemDescription = nullptr;
    Platform::UI::RectTransform* WearContainer = nullptr;
    Platform::UI::Button* UseItemButton = nullptr;
    Platform::UI::Button* WearButton = nullptr;
    Platform::UI::Button* TakeOffButton = nullptr;
    Platform::UI::Button* WearLeftHandButton = nullptr;
    Platform::UI::Button* CloseBagButton = nullptr;
    Platform::UI::Button* CollectedItemsButton = nullptr;
    Platform::UI::Button* CollectedItemsCloseButton = nullptr;
    Platform::Scene::GameObject* MainContentPanel = nullptr;
    Platform::Scene::GameObject* CollectedItemsPanel = nullptr;
    Platform::UI::RectTransform* CollectedItemsContent = nullptr;

    std::string TypeName() const override { return "BagPanel"; }
};

} // namespace TuvraClient::UI
