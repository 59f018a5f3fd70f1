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

// The magic screen: the player's spells in three tabs (magic, battle magic, the magic book), one row
// per spell with its cast button.
class MagicPanel : public Components::PanelComponent {
public:
    // Builds the panel "MagicPanel", hidden, under `parent`: the tabs and "CloseButton" by their field
    // names and the row list "ContentScroll/Content".
    static MagicPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* Content = nullptr;
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* MagicButton = nullptr;
    Platform::UI::Button* BattleMagicButton = nullptr;
    Platform::UI::Button* MagicBookButton = nullptr;

    std::string TypeName() const override { return "MagicPanel"; }
};

} // namespace TuvraClient::UI
