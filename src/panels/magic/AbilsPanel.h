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

// The abilities screen: the player's abilities and knight skills in two tabs, one row per entry with
// its use button.
class AbilsPanel : public Components::PanelComponent {
public:
    // Builds the panel "AbilsPanel", hidden, under `parent`: the tabs and "CloseButton" by their field
    // names and the row list "ContentScroll/Content".
    static AbilsPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* Content = nullptr;
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* AbilsButton = nullptr;
    Platform::UI::Button* KnightButton = nullptr;

    std::string TypeName() const override { return "AbilsPanel"; }
};

} // namespace TuvraClient::UI
