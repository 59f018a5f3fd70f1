/*
 * Computes a block of equal cells from the number of children that take part, then places each
 * child by its index in that list. Apply starts afresh on every run and keeps nothing between
 * runs, so added, hidden or reordered children need no extra call.
 */
#include "panels/components/GridLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace TuvraClient::UI::Components {
namespace {

using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// Skipped children take no cell, so the ones after them close the gap.
std::vector<RectTransform*> LaidOutChildren(const Platform::Scene::GameObject& object) {
    std::vector<RectTransform*> children;
    for (Platform::Scene::GameObject* child : object.Children()) {
        RectTransform* rect = RectTransform::Of(*child);
        if (rect != nullptr && child->ActiveSelf() && !child->IsDestroyed() &&
            child->GetComponent<LayoutIgnore>() == nullptr) {
            children.push_back(rect);
        }
    }
    return children;
}

} // namespace

void GridLayout::Apply() {
    RectTransform* own = RectTransform::Of(gameObject());
    const std::vector<RectTransform*> children = LaidOutChildren(gameObject());
    // With no children, columns would be 0 and the division below would fail.
    if (own == nullptr || children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    const int columns = Columns > 0 ? std::min(Columns, count) : count;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vector2 step = CellSize + Spacing;
    // Drops the spacing after the last cell: 3 columns of 100 with spacing 10 make 330 - 10 = 320.
    const Vector2 block{columns * step.x - Spacing.x, rows * step.y - Spacing.y};
    // Only the height is used, so Frame moves the block up or down but not sideways.
    const Vector2 area = (Frame != nullptr ? Frame : own)->Size();
    // Positions are relative to the centre of this object's rectangle.
    const float left = -block.x * 0.5f;
    const float top =
        Anchor == Edge::Top ? area.y * 0.5f - EdgePadding : -area.y * 0.5f + EdgePadding + block.y;
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        const int column = i % columns;
        const int row = i / columns;
        child.SetAnchors(Vector2(0.5f), Vector2(0.5f));
        child.SetPivot(Vector2(0.5f));
        child.SetSizeDelta(CellSize);
        child.SetAnchoredPosition(
            {left + column * step.x + CellSize.x * 0.5f, top - row * step.y - CellSize.y * 0.5f});
    }
}

} // namespace TuvraClient::UI::Components
