#include "panels/overlay/CraftProgressPanel.h"

#include "panels/components/PanelWidgets.h"
#include "panels/overlay/ProgressFrame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <string>

namespace TuvraClient::UI {

CraftProgressPanel& CraftProgressPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "CraftProgressPanel", false);
    auto& panel = root.AddComponent<CraftProgressPanel>();
    const ProgressFrame frame = ProgressFrame::Build(root);
    panel.Title = frame.Title;
    panel.Progress = frame.Progress;
    // Above the middle of the screen, where the character stands at work.
    if (auto* box =
            Platform::UI::RectTransform::Of(frame.Title->gameObject().transform().Parent()->gameObject())) {
        box->SetAnchoredPosition({0.0f, FrameHeight});
    }
    return panel;
}

void CraftProgressPanel::OnEnable() {
    if (Progress != nullptr) {
        Progress->SetFillAmount(0.0f);
    }
}

// The caption is written before the check, so the last frame shows 0 as it hides.
void CraftProgressPanel::Update() {
    _time -= gameObject().GetScene().GetClock().DeltaTime();
    if (Title != nullptr) {
        Title->SetText(Caption + std::to_string(static_cast<int>(_time)));
    }
    if (_time <= 0.0f) {
        Show(false);
    }
}

} // namespace TuvraClient::UI
