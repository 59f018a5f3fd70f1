#pragma once

#include "panels/components/PanelComponent.h"
#include "panels/overlay/IProgressVisualizer.h"

#include <string>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::UI {

// The scan panel: a caption and a bar that fills over the scan's duration. When the bar is full it
// raises ScanCompleted and returns to the gameplay state; a press anywhere first returns to it without
// ScanCompleted. A duration of 0 or less leaves the bar still until that press.
class ProgressVisualizerPanel : public Components::PanelComponent, public IProgressVisualizer {
public:
    // Builds the panel "ProgressVisualizerPanel", hidden, under `parent`: "Frame/Title" and the bar
    // "Frame/Progress".
    static ProgressVisualizerPanel& Create(Platform::Scene::GameObject& parent);

    static constexpr const char* ScanTitle = "ИДЕТ\nПОИСК";

    Platform::UI::Image* Progress = nullptr;
    Platform::UI::RichText* Title = nullptr;

    // Once, before the panel first shows: the state machine it leaves and the input whose press cancels.
    void Construct(Base::AppFSM::ApplicationFSM& appFsm, Base::AppFSM::IAppState& gameplayState,
                   const Platform::Input::InputState& input);

    void SetTitle(const std::string& title) override;
    void SetTime(float seconds) override { _time = seconds; }
    void StartProgress(const std::string& title, float seconds) {
        SetTitle(title);
        SetTime(seconds);
    }
    // Back to the gameplay state, which hides the panel.
    void StopScan();
    // The scan's duration in seconds; negative before the first scan.
    float Time() const { return _time; }

    std::string TypeName() const override { return "ProgressVisualizerPanel"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Base::AppFSM::ApplicationFSM* _appFsm = nullptr;
    Base::AppFSM::IAppState* _gameplayState = nullptr;
    const Platform::Input::InputState* _input = nullptr;
    float _time = -1.0f;
};

} // namespace TuvraClient::UI
