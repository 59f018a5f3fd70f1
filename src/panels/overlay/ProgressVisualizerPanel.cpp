#include "panels/overlay/ProgressVisualizerPanel.h"

#include "panels/components/PanelWidgets.h"
#include "panels/overlay/ProgressFrame.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI {

ProgressVisualizerPanel& ProgressVisualizerPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root =
        Components::PanelWidgets::Screen(parent, "ProgressVisualizerPanel", false);
    auto& panel = root.AddComponent<ProgressVisualizerPanel>();
    const ProgressFrame frame = ProgressFrame::Build(root);
    panel.Title = frame.Title;
    panel.Progress = frame.Progress;
    return panel;
}

void ProgressVisualizerPanel::SetTitle(const std::string& title) {
    if (Title != nullptr) {
        Title->SetText(title);
    }
}

} // namespace TuvraClient::UI
