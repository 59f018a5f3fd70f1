/*
 * Turns a screen point into the topmost thing under it. Raycast goes through the root canvases
 * from last drawn to first, converts the point into each one's units, tries its open drop-down
 * lists and then searches its object tree depth first; the first hit ends the search. The lists go
 * first because they lie over the rest of their canvas. SelectableAt and ScrollRectAt then climb
 * from a hit object to the widget that should react.
 */
#include "platform/ui/Raycaster.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <optional>

namespace Platform::UI {

namespace {

using Scene::GameObject;
using Scene::Vector2;

// One active and enabled component of either kind is enough. A Selectable counts even when the
// Graphic beside it isn't a raycast target.
bool IsRaycastTarget(const GameObject& object) {
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->RaycastTarget() && graphic->IsActiveAndEnabled()) {
            return true;
        }
    }
    for (const Selectable* selectable : object.GetComponents<Selectable>()) {
        if (selectable->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The clip that children of `object` are hit in: a scroll view narrows it to its viewport.
std::optional<Rect> ChildClip(const GameObject& object, const std::optional<Rect>& clip) {
    const ScrollRect* scroll = object.GetComponent<ScrollRect>();
    // Without an active, enabled scroll view that has a viewport, the children inherit the clip
    // unchanged.
    if (scroll == nullptr || !scroll->IsActiveAndEnabled() || scroll->Viewport() == nullptr) {
        return clip;
    }
    const Rect view = scroll->Viewport()->Rect();
    // Nested scroll views add up: a child of the inner one must lie in both viewports. An absent
    // clip means no limit, so the first viewport is taken as it is.
    return clip ? clip->Intersect(view) : view;
}

bool AnyScrollView(const Scene::Scene& scene) {
    const std::vector<ScrollRect*>& scrolls = scene.RoleList<ScrollRect>();
    return std::any_of(scrolls.begin(), scrolls.end(),
                       [](const ScrollRect* scroll) { return scroll->IsActiveAndEnabled(); });
}

// `scrolls` says whether any scroll view may narrow the clip on the way down.
GameObject* HitTree(GameObject& object, Vector2 point, const std::optional<Rect>& clip, bool scrolls) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return nullptr;
    }
    const RectTransform* rect = RectTransform::Of(object);
    if (rect == nullptr) {
        return nullptr;
    }
    // The narrowed clip goes to the children only. This object is tested below against the clip it
    // was given, so a scroll view's own area outside its viewport can still be hit.
    const std::optional<Rect> childClip = scrolls ? ChildClip(object, clip) : clip;
    const auto& children = rect->Children();
    // Children are tried before the object's own rectangle is looked at, so a child that sticks
    // out of its parent can be hit there. Going backwards meets the later sibling, drawn on top,
    // first.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (GameObject* hit = HitTree((*child)->gameObject(), point, childClip, scrolls)) {
            return hit;
        }
    }
    const bool inside = rect->Rect().Contains(point) && (!clip || clip->Contains(point));
    return inside && IsRaycastTarget(object) ? &object : nullptr;
}

} // namespace

std::vector<Dropdown*> Raycaster::ExpandedIn(const Canvas& canvas) {
    const Scene::Transform& root = canvas.transform();
    auto shown = [](const Dropdown& dropdown) {
        return dropdown.IsExpanded() && dropdown.IsActiveAndEnabled();
    };
    std::vector<Dropdown*> expanded;
    // Goes through the scene's list of drop-downs rather than the canvas's tree, which keeps the
    // usual case of none or one open list cheap. A drop-down may sit on the canvas object itself
    // or below it.
    for (Dropdown* dropdown : canvas.gameObject().GetScene().RoleList<Dropdown>()) {
        const Scene::Transform& at = dropdown->transform();
        if (shown(*dropdown) && (&at == &root || at.IsChildOf(root))) {
            expanded.push_back(dropdown);
        }
    }
    if (expanded.size() > 1) {
        // Rarely more than one: a walk through the tree puts them in hierarchy order.
        expanded.clear();
        for (Dropdown* dropdown : canvas.gameObject().GetComponentsInChildren<Dropdown>()) {
            if (shown(*dropdown)) {
                expanded.push_back(dropdown);
            }
        }
    }
    return expanded;
}

std::vector<Canvas*> Raycaster::Canvases(const Scene::Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.RoleList<Canvas>()) {
        // A canvas on an object with a parent isn't a root; its objects are reached through the
        // tree of the root canvas above it.
        if (canvas->gameObject().Parent() == nullptr) {
            canvases.push_back(canvas);
        }
    }
    // A root object counts with its first canvas only, and only while that one is active and enabled.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // Puts canvases of one object side by side, which std::unique needs, and being stable
        // keeps the first of them in front as the survivor.
        return a->gameObject().InstanceId() < b->gameObject().InstanceId();
    });
    auto sameObject = [](const Canvas* a, const Canvas* b) { return &a->gameObject() == &b->gameObject(); };
    canvases.erase(std::unique(canvases.begin(), canvases.end(), sameObject), canvases.end());
    // Must follow the removal of duplicates: filtered earlier, a disabled first canvas would let
    // the second one on its object take its place.
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled(); });
    // Stable, so canvases with equal SortOrder stay in InstanceId order. Orders 5, 0, 5 for ids 1,
    // 2, 3 come out as ids 2, 1, 3, and Raycast tries 3 first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return canvases;
}

RaycastHit Raycaster::Raycast(Vector2 screen) const {
    const std::vector<Canvas*> canvases = Canvases(_scene);
    // Worked out once per raycast; when no scroll view is active, HitTree skips the ScrollRect
    // lookup on each object.
    const bool scrolls = AnyScrollView(_scene);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const Vector2 point = (*canvas)->ScreenToCanvas(screen);
        const std::vector<Dropdown*> expanded = ExpandedIn(**canvas);
        // The last list in hierarchy order is tried first. A negative item means the point misses
        // this list, and the search goes on.
        for (auto dropdown = expanded.rbegin(); dropdown != expanded.rend(); ++dropdown) {
            if (const int item = (*dropdown)->ItemAt(point); item >= 0) {
                return {nullptr, *dropdown, item, *canvas, point};
            }
        }
        if (GameObject* object = HitTree((*canvas)->gameObject(), point, std::nullopt, scrolls)) {
            return {object, nullptr, -1, *canvas, point};
        }
    }
    return {};
}

std::vector<Dropdown*> Raycaster::ExpandedDropdowns() const {
    std::vector<Dropdown*> expanded;
    for (const Canvas* canvas : Canvases(_scene)) {
        const std::vector<Dropdown*> found = ExpandedIn(*canvas);
        expanded.insert(expanded.end(), found.begin(), found.end());
    }
    return expanded;
}

// Lets a press on a child, such as a picture inside a button, reach the button. A disabled
// Selectable is passed over, and the climb goes on to its parents; null in gives null out.
Selectable* Raycaster::SelectableAt(GameObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        for (Selectable* selectable : object->GetComponents<Selectable>()) {
            if (selectable->IsActiveAndEnabled()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

// Looks at one ScrollRect per object; if that one is inactive or disabled, an outer scroll view is
// found instead.
ScrollRect* Raycaster::ScrollRectAt(GameObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        ScrollRect* scroll = object->GetComponent<ScrollRect>();
        if (scroll != nullptr && scroll->IsActiveAndEnabled()) {
            return scroll;
        }
    }
    return nullptr;
}

} // namespace Platform::UI
