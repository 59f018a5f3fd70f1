#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::UI {
class RectTransform;
}

namespace TuvraClient::UI::Components {

// Marks a child that its parent's GridLayout leaves where it is (a dialog's text next to its buttons).
class LayoutIgnore : public Platform::Scene::Component {
public:
    std::string TypeName() const override { return "LayoutIgnore"; }
};

// Places the active children of its object in sibling order on a grid of equal cells, row by row from
// the top left: the keypad of the login panel, the button row of a dialog. The block of cells is
// centred horizontally and sits at the top or the bottom of the object's rectangle. Runs whenever the
// object becomes active and after every frame's updates, so a change of sibling order (a shuffle) shows
// by the next frame; Apply places the children at once.
class GridLayout : public Platform::Scene::Component {
public:
    enum class Edge { Top, Bottom };

    // Cells per row; 0 puts every child in one row.
    int Columns = 3;
    Platform::Scene::Vector2 CellSize{100.0f};
    Platform::Scene::Vector2 Spacing{0.0f};
    Edge Anchor = Edge::Top;
    // Distance between the block and the edge it sits at.
    float EdgePadding = 0.0f;
    // The rectangle, centred on this object's, whose edge the block keeps to (a dialog's window inside
    // its screen-wide blocker); this object's own when null. Not owned; it must outlive the layout.
    const Platform::UI::RectTransform* Frame = nullptr;

    void Apply();

    std::string TypeName() const override { return "GridLayout"; }

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace TuvraClient::UI::Components
