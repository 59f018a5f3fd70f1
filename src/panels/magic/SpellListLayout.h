#pragma once

#include "panels/components/PanelWidgets.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RectTransform;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The screen the magic and the abilities panels share: a title, the close button, a row of tab
// buttons (each stored in its entry's field) and the scrolling list "ContentScroll/Content".
struct SpellListLayout {
    Platform::UI::RectTransform* Content = nullptr;
    Platform::UI::Button* CloseButton = nullptr;

    static SpellListLayout Build(Platform::Scene::GameObject& root, std::string title,
                                 const std::vector<Components::PanelWidgets::ButtonEntry>& tabs);
};

} // namespace TuvraClient::UI
