#pragma once

#include <vector>

namespace Platform::Scene {
class Scene;
}

namespace Platform::UI {

class FocusScope;
class Selectable;

// The order Tab walks: the input fields and buttons of one focus scope in reading order (rows top to
// bottom, left to right within a row), skipping controls that can't take the focus (not interactable,
// hidden, or no tab stop) and those of a scope nested inside.
class FocusOrder {
public:
    // The active scope drawn on top: the last in drawing order over the canvases, bottom first.
    static FocusScope* FrontScope(const Scene::Scene& scene);
    static std::vector<Selectable*> Controls(const FocusScope& scope);
    // The control after `current` (before it when `backwards`), wrapping at either end; the first (or
    // the last) when `current` is not in the order. Null for an empty order.
    static Selectable* Step(const std::vector<Selectable*>& order, const Selectable* current, bool backwards);
};

} // namespace Platform::UI
