#include "panels/overlay/CraftProgressPanel.h"

#include "panels/components/PanelWidgets.h"
#include "panels/overlay/ProgressFrame.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI {

CraftProgressPanel& CraftProgressPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "CraftProgressPanel", false);
    auto& panel = root.AddComponent<CraftProgressPanel>();
    const ProgressFrame frame = ProgressFrame::Build(root);
    panel.Title = frame.Title;
    panel.Progress = frame.Progress;
    return panel;
}

} // namespace TuvraClient::UI
