#include "battle/TurnTargetSelector.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Toggle.h"

namespace TuvraClient::Battle {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using TuvraClient::UI::Components::PanelWidgets;
using TuvraClient::UI::Components::WidgetBuilder;

constexpr Vector2 SelectorSize{1000.0f, 640.0f};
constexpr Vector2 ColumnSize{220.0f, 480.0f};
constexpr Vector2 ToggleSize{200.0f, 60.0f};
constexpr float ColumnStep = 250.0f;
constexpr float RowStep = 80.0f;

// A captioned column of the five part toggles, part 1 at the top.
TurnTargetSelector::PartToggles BuildColumn(GameObject& selector, std::string name, std::string caption,
                                            int column) {
    const float x = (static_cast<float>(column) - 1.5f) * ColumnStep;
    GameObject& area = WidgetBuilder::Rect(selector, std::move(name), {x, 30.0f}, ColumnSize);
    PanelWidgets::Text(area, "Caption", std::move(caption), {0.0f, 210.0f}, {ColumnSize.x, 50.0f});
    TurnTargetSelector::PartToggles toggles{};
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        const std::string part = std::to_string(i + 1);
        const float y = 130.0f - static_cast<float>(i) * RowStep;
        toggles[i] = &WidgetBuilder::Toggle(area, part, part, {0.0f, y}, ToggleSize);
    }
    return toggles;
}

} // namespace

TurnTargetSelector& TurnTargetSelector::Create(GameObject& parent, Vector2 center) {
    GameObject& root = PanelWidgets::Box(parent, "TurnTargetSelector", center, SelectorSize);
    root.SetActive(false);
    auto& selector = root.AddComponent<TurnTargetSelector>();
    selector.LeftHandTargets = BuildColumn(root, "LeftHandTargets", "Удар левой", 0);
    selector.RightHandTargets = BuildColumn(root, "RightHandTargets", "Удар правой", 1);
    selector.LeftHandBlock = BuildColumn(root, "LeftHandBlock", "Блок левой", 2);
    selector.RightHandBlock = BuildColumn(root, "RightHandBlock", "Блок правой", 3);
    return selector;
}

void TurnTargetSelector::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool TurnTargetSelector::IsShown() const {
    return gameObject().ActiveSelf();
}

} // namespace TuvraClient::Battle
