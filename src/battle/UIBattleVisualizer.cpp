#include "battle/UIBattleVisualizer.h"

#include "panels/components/PanelWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace TuvraClient::Battle {

UIBattleVisualizer& UIBattleVisualizer::Create(Platform::Scene::GameObject& parent) {
    using TuvraClient::UI::Components::PanelWidgets;
    // Transparent outside the field: the battle panel's controls around it stay reachable.
    Platform::Scene::GameObject& root = PanelWidgets::Screen(parent, "UIBattleVisualizer", false);
    auto& view = root.AddComponent<UIBattleVisualizer>();
    // Between the two fighters' boxes, above the log.
    view.GridScrollRect =
        &PanelWidgets::ScrollView(root, "GridScrollRect", "GridContent", {0.0f, 100.0f}, {880.0f, 520.0f});
    view.GridScrollRect->SetHorizontal(true);
    view.GridContent = view.GridScrollRect->Content();
    return view;
}

void UIBattleVisualizer::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool UIBattleVisualizer::IsShown() const {
    return gameObject().ActiveSelf();
}

} // namespace TuvraClient::Battle
