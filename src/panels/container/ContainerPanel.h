#pragma once

#include "panels/components/PanelComponent.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RectTransform;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The contents of an opened container (a chest, a body, a trader's goods): one row per entry.
class ContainerPanel : public Components::PanelComponent {
public:
    // Builds the panel "ContainerPanel", hidden, under `parent`: "CloseButton" and the row list
    // "ItemsScroll/ItemsContent".
    static ContainerPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* ItemsContent = nullptr;
    Platform::UI::Button* CloseButton = nullptr;

    std::string TypeName() const override { return "ContainerPanel"; }
};

} // namespace TuvraClient::UI
