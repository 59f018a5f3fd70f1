#pragma once

#include "platform/scene/Math.h"

#include <vector>

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace Platform::UI {

class Canvas;
class Dropdown;
class Selectable;
class ScrollRect;

// What lies under the pointer: an item of an open drop-down list, or the topmost raycast target.
struct RaycastHit {
    Scene::GameObject* Object = nullptr;
    Dropdown* List = nullptr;
    int Item = -1;
    UI::Canvas* Canvas = nullptr;
    Scene::Vector2 CanvasPoint{0.0f};

    explicit operator bool() const { return Object != nullptr || List != nullptr; }
};

// Finds what the pointer is over. Order, topmost first: canvases by SortOrder (then the later made),
// inside a canvas the open drop-down lists, then the tree in reverse drawing order (children over
// their parent, later siblings over earlier ones). A raycast target is an object active in hierarchy
// with a RectTransform and an active and enabled Selectable or raycast-target Graphic; descendants of a
// ScrollRect are hit only inside its viewport. Objects with a plain Transform end the search below them.
class Raycaster {
public:
    explicit Raycaster(Scene::Scene& scene) : _scene(scene) {}

    // Root canvases of `scene` that are active and enabled, bottom first (the renderer draws them in
    // this order, so what is drawn on top is what is hit first).
    static std::vector<Canvas*> Canvases(const Scene::Scene& scene);
    // The drop-downs in `canvas` whose lists are open, in hierarchy order.
    static std::vector<Dropdown*> ExpandedIn(const Canvas& canvas);

    RaycastHit Raycast(Scene::Vector2 screen) const;
    std::vector<Dropdown*> ExpandedDropdowns() const;

    // The nearest active and enabled Selectable at or above `object`.
    static Selectable* SelectableAt(Scene::GameObject* object);
    static ScrollRect* ScrollRectAt(Scene::GameObject* object);

private:
    Scene::Scene& _scene;
};

} // namespace Platform::UI
