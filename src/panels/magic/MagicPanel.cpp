#include "panels/magic/MagicPanel.h"

#include "panels/magic/SpellListLayout.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI {

MagicPanel& MagicPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "MagicPanel", true);
    auto& panel = root.AddComponent<MagicPanel>();
    const SpellListLayout layout =
        SpellListLayout::Build(root, "Магия",
                               {{"MagicButton", "Магия", &panel.MagicButton},
                                {"BattleMagicButton", "Боевая магия", &panel.BattleMagicButton},
                                {"MagicBookButton", "Книга магии", &panel.MagicBookButton}});
    panel.Content = layout.Content;
    panel.CloseButton = layout.CloseButton;
    return panel;
}

} // namespace TuvraClient::UI
