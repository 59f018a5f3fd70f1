#include "panels/magic/AbilsPanel.h"

#include "panels/magic/SpellListLayout.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI {

AbilsPanel& AbilsPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "AbilsPanel", true);
    auto& panel = root.AddComponent<AbilsPanel>();
    const SpellListLayout layout = SpellListLayout::Build(
        root, "Умения",
        {{"AbilsButton", "Умения", &panel.AbilsButton}, {"KnightButton", "Рыцарь", &panel.KnightButton}});
    panel.Content = layout.Content;
    panel.CloseButton = layout.CloseButton;
    return panel;
}

} // namespace TuvraClient::UI
