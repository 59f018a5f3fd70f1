#pragma once

#include "battle/IBattleVisualizer.h"
#include "platform/scene/Component.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
class ScrollRect;
} // namespace Platform::UI

namespace TuvraClient::Battle {

// The flat battle field: a grid of hexagonal cells with the fighters and obstacles on them, scrolled in
// both directions inside the middle of the battle screen.
class UIBattleVisualizer : public Platform::Scene::Component, public IBattleVisualizer {
public:
    // Builds the view "UIBattleVisualizer", hidden, under `parent`: the scroll view "GridScrollRect"
    // and its content "GridContent", the parent of everything drawn on the field.
    static UIBattleVisualizer& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* GridContent = nullptr;
    Platform::UI::ScrollRect* GridScrollRect = nullptr;

    void Show(bool shown) override;
    bool IsShown() const override;

    std::string TypeName() const override { return "UIBattleVisualizer"; }
};

} // namespace TuvraClient::Battle
