/*
 * Tab order is worked out afresh at each call from the current layout and nothing is stored, so
 * moved, hidden or disabled controls are accounted for at once. Controls() filters a scope's
 * widgets and sorts their rectangles into rows, and Step() picks the neighbour in that list.
 * FrontScope() finds the scope to begin with.
 */
#include "platform/ui/FocusOrder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <iterator>

namespace Platform::UI {
namespace {

struct Placed {
    Selectable* Control = nullptr;
    Rect Area;
};

// The nearest scope above the control must be this very one, which leaves out controls of nested
// scopes. The rectangle test matters to Controls(), which dereferences it unchecked.
bool TakesFocus(const Selectable& control, const FocusScope& scope) {
    const bool kind = dynamic_cast<const Button*>(&control) != nullptr ||
                      dynamic_cast<const InputField*>(&control) != nullptr;
    return kind && control.IsInteractable() && control.TabStop() &&
           control.gameObject().GetComponentInParent<FocusScope>() == &scope &&
           RectTransform::Of(control.gameObject()) != nullptr;
}

// Sorted by height first; a control joins the current row while its centre lies within half the row
// leader's height of the leader's centre, so fields and buttons of slightly different sizes side by
// side read as one row.
std::vector<Selectable*> InReadingOrder(std::vector<Placed> placed) {
    // Larger y comes first, as y grows upwards. The stable sort keeps controls at equal height in
    // the order they were found.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.Area.Center().y > b.Area.Center().y; });
    std::vector<Selectable*> order;
    order.reserve(placed.size());
    auto rowStart = placed.begin();
    while (rowStart != placed.end()) {
        const float leaderY = rowStart->Area.Center().y;
        // With a leader centred at y 100 and 30 high, the reach is 15: a centre at 90 joins the
        // row, one at 80 starts the next. Distance is taken from the leader, not the previous
        // control, so a staircase of small steps can't merge into one row.
        const float reach = rowStart->Area.Height * 0.5f;
        auto rowEnd = std::find_if(rowStart, placed.end(),
                                   [&](const Placed& p) { return leaderY - p.Area.Center().y > reach; });
        std::stable_sort(rowStart, rowEnd,
                         [](const Placed& a, const Placed& b) { return a.Area.X < b.Area.X; });
        std::transform(rowStart, rowEnd, std::back_inserter(order),
                       [](const Placed& p) { return p.Control; });
        rowStart = rowEnd;
    }
    return order;
}

} // namespace

// Each active scope replaces the one before, so the last one visited wins; null when none is
// active.
FocusScope* FocusOrder::FrontScope(const Scene::Scene& scene) {
    FocusScope* front = nullptr;
    for (const Canvas* canvas : Raycaster::Canvases(scene)) {
        for (FocusScope* scope : canvas->gameObject().GetComponentsInChildren<FocusScope>()) {
            if (scope->IsActiveAndEnabled()) {
                front = scope;
            }
        }
    }
    return front;
}

std::vector<Selectable*> FocusOrder::Controls(const FocusScope& scope) {
    std::vector<Placed> placed;
    for (Selectable* control : scope.gameObject().GetComponentsInChildren<Selectable>()) {
        if (TakesFocus(*control, scope)) {
            placed.push_back({control, RectTransform::Of(control->gameObject())->Rect()});
        }
    }
    return InReadingOrder(std::move(placed));
}

Selectable* FocusOrder::Step(const std::vector<Selectable*>& order, const Selectable* current,
                             bool backwards) {
    if (order.empty()) {
        return nullptr;
    }
    const auto found = std::find(order.begin(), order.end(), current);
    if (found == order.end()) {
        return backwards ? order.back() : order.front();
    }
    const auto index = static_cast<std::size_t>(found - order.begin());
    const std::size_t count = order.size();
    // Adding count before subtracting keeps the unsigned index from going below zero: with three
    // controls, back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    return order[backwards ? (index + count - 1) % count : (index + 1) % count];
}

} // namespace Platform::UI
