#include "panels/magic/MagicPanel.h"

#include "panels/magic/SpellListLayout.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI {

MagicPanel& MagicPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "MagicPanel", true);
    auto& panel = root.AddComponent<MagicPanel>();
    const SpellListLayout layout = SpellListLayout::Build(root, "Магия",
                                                          {{"MagicButton", "Магия"},
                                                           {"BattleMagicButton", "Боевая магия"},
                                                           {"MagicBookButton", "Книга магии"}});
    panel.Content = layout.Content;
    panel.CloseButton = layout.CloseButton;
    panel.MagicButton = layout.Tabs[0];
    panel.BattleMagicButton = layout.Tabs[1];
    panel.MagicBookButton = layout.Tabs[2];
    return panel;
}

} // namespace TuvraClient::UI
