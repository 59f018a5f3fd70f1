#pragma once

#include "panels/components/PanelComponent.h"
#include "panels/overlay/IProgressVisualizer.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The scan panel: a caption and a bar that fills over the scan's duration.
class ProgressVisualizerPanel : public Components::PanelComponent, public IProgressVisualizer {
public:
    // Builds the panel "ProgressVisualizerPanel", hidden, under `parent`: "Frame/Title" and the bar
    // "Frame/Progress".
    static ProgressVisualizerPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::Image* Progress = nullptr;
    Platform::UI::RichText* Title = nullptr;

    void SetTitle(const std::string& title) override;
    void SetTime(float seconds) override { _time = seconds; }
    // The scan's duration in seconds; negative before the first scan.
    float Time() const { return _time; }

    std::string TypeName() const override { return "ProgressVisualizerPanel"; }

private:
    float _time = -1.0f;
};

} // namespace TuvraClient::UI
