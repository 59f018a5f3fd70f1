#pragma once

#include "panels/components/PanelComponent.h"
#include "panels/overlay/ICraftProgress.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The gathering panel: a countdown of the whole seconds left over a bar. It hides itself on the first
// frame the time is up. The bar is emptied when the panel shows and stays so.
class CraftProgressPanel : public Components::PanelComponent, public ICraftProgress {
public:
    // Builds the panel "CraftProgressPanel", hidden, under `parent`: "Frame/Title" and the bar
    // "Frame/Progress".
    static CraftProgressPanel& Create(Platform::Scene::GameObject& parent);

    static constexpr const char* Caption = "СБОР РЕСУРСОВ...\n";
    // The height of the countdown's box over the middle of the screen (canvas units).
    static constexpr float FrameHeight = 260.0f;

    Platform::UI::Image* Progress = nullptr;
    Platform::UI::RichText* Title = nullptr;

    void SetTimer(float seconds) override { _time = seconds; }
    void Show(bool shown) override { PanelComponent::Show(shown); }
    float TimeLeft() const { return _time; }

    std::string TypeName() const override { return "CraftProgressPanel"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _time = 0.0f;
};

} // namespace TuvraClient::UI
