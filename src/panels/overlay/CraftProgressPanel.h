#pragma once

#include "panels/components/PanelComponent.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The gathering panel: a countdown of the seconds left over a bar.
class CraftProgressPanel : public Components::PanelComponent {
public:
    // Builds the panel "CraftProgressPanel", hidden, under `parent`: "Frame/Title" and the bar
    // "Frame/Progress".
    static CraftProgressPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::Image* Progress = nullptr;
    Platform::UI::RichText* Title = nullptr;

    // Seconds of gathering left.
    void SetTimer(float seconds) { _time = seconds; }
    float TimeLeft() const { return _time; }

    std::string TypeName() const override { return "CraftProgressPanel"; }

private:
    float _time = 0.0f;
};

} // namespace TuvraClient::UI
