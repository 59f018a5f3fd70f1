/*
 * Runs a timed scan whose only record of progress is the bar's own fill. Showing the panel empties
 * the bar, and each update adds that frame's share of the duration. A full bar or a press then
 * leads through StopScan to the gameplay state. Construct must come first for either to leave the
 * panel.
 */
#include "panels/overlay/ProgressVisualizerPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "panels/components/PanelWidgets.h"
#include "panels/overlay/ProgressFrame.h"
#include "platform/common/Log.h"
#include "platform/input/InputState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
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

void ProgressVisualizerPanel::Construct(Base::AppFSM::ApplicationFSM& appFsm,
                                        Base::AppFSM::IAppState& gameplayState,
                                        const Platform::Input::InputState& input) {
    _appFsm = &appFsm;
    _gameplayState = &gameplayState;
    _input = &input;
}

void ProgressVisualizerPanel::SetTitle(const std::string& title) {
    if (Title != nullptr) {
        Title->SetText(title);
    }
}

void ProgressVisualizerPanel::OnEnable() {
    if (Progress != nullptr) {
        Progress->SetFillAmount(0.0f);
    }
}

void ProgressVisualizerPanel::Update() {
    if (_time > 0.0f && Progress != nullptr) {
        // With a duration of 4 seconds, a 0.02 second frame adds 0.005, so the bar fills in about
        // 200 frames.
        Progress->SetFillAmount(Progress->FillAmount() +
                                gameObject().GetScene().GetClock().DeltaTime() / _time);
        if (Progress->FillAmount() >= 1.0f) {
            ScanCompleted.Raise();
            StopScan();
            // Leaving here keeps a press in the finishing frame from calling StopScan a second
            // time.
            return;
        }
    }
    if (_input != nullptr && _input->PointerWentDown()) {
        StopScan();
    }
}

void ProgressVisualizerPanel::StopScan() {
    if (_appFsm == nullptr) {
        Platform::Log::Warning("ProgressVisualizerPanel: no state machine to return to");
        return;
    }
    // A ScanCompleted subscriber may already have switched to gameplay; the check avoids entering
    // that state again.
    if (!_appFsm->IsCurrent(*_gameplayState)) {
        _appFsm->ChangeState(*_gameplayState);
    }
}

} // namespace TuvraClient::UI
