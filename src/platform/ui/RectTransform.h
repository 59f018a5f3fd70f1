#pragma once

#include "platform/scene/Transform.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <string>

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace Platform::UI {

class Canvas;

// The layout rectangle of a UI object, placed inside its parent's rectangle the way common engines do:
// - the anchors (AnchorMin, AnchorMax) are fractions of the parent's rectangle; equal anchors pin a
//   point, different ones stretch the rectangle with the parent;
// - SizeDelta is the size beyond the anchors' span: Size = (AnchorMax - AnchorMin) * parent size + SizeDelta;
// - the pivot (a fraction of the own rectangle) sits at the anchors' reference point (the anchors' span
//   interpolated by the pivot) moved by AnchoredPosition.
// Rect() is in canvas units (x right, y up, origin at the lower-left corner of the canvas). An object
// whose parent has no RectTransform is placed inside the whole canvas on it (Canvas::Size), or inside the
// 1920 x 1080 reference area when it has none. The Transform's own
// position, rotation and scale take no part in the layout. Children are drawn, and hit, in sibling
// order: later siblings on top (SiblingIndex, SetSiblingIndex, SetAsLastSibling from Transform).
class RectTransform : public Scene::Transform {
public:
    Scene::Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Scene::Vector2 anchor) { Set(_anchorMin, anchor); }
    Scene::Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Scene::Vector2 anchor) { Set(_anchorMax, anchor); }
    void SetAnchors(Scene::Vector2 min, Scene::Vector2 max);
    Scene::Vector2 Pivot() const { return _pivot; }
    void SetPivot(Scene::Vector2 pivot) { Set(_pivot, pivot); }
    Scene::Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Scene::Vector2 position) { Set(_anchoredPosition, position); }
    Scene::Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Scene::Vector2 sizeDelta) { Set(_sizeDelta, sizeDelta); }

    // Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();

    // The rectangle in canvas units; computed once per change of this rectangle or a parent's.
    UI::Rect Rect() const;
    Scene::Vector2 Size() const { return Rect().Size(); }
    // Sets SizeDelta so that the rectangle gets this size under the current anchors.
    void SetSize(Scene::Vector2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    // Tells a rectangle at the top of a tree that the area it is placed in (its canvas) changed size.
    void ParentAreaChanged() { MarkChanged(); }

    // The parent's RectTransform; nullptr at the top of a UI tree.
    RectTransform* ParentRect() const;
    // The rectangle this one is placed in: the parent's, or the whole canvas.
    UI::Rect ParentArea() const;
    // The Canvas at the root of this tree; nullptr when the tree has none.
    Canvas* RootCanvas() const;

    // The RectTransform of `object`, or nullptr when it has a plain Transform.
    static RectTransform* Of(const Scene::GameObject& object);
    // A new object with a RectTransform (default anchors and pivot at the centre, 100 x 100).
    static Scene::GameObject& CreateObject(Scene::Scene& scene, std::string name,
                                           Scene::GameObject* parent = nullptr);

    std::string TypeName() const override { return "RectTransform"; }

private:
    void Set(Scene::Vector2& field, Scene::Vector2 value);
    UI::Rect ComputeRect() const;

    Scene::Vector2 _anchorMin{0.5f};
    Scene::Vector2 _anchorMax{0.5f};
    Scene::Vector2 _pivot{0.5f};
    Scene::Vector2 _anchoredPosition{0.0f};
    Scene::Vector2 _sizeDelta{100.0f};
    // Rect() as of change serial _rectSerial; nothing is cached while _rectCached is false.
    mutable UI::Rect _rect;
    mutable std::uint64_t _rectSerial = 0;
    mutable bool _rectCached = false;
};

} // namespace Platform::UI
