/*
 * Computes a UI object's rectangle from its anchors, pivot, offset and size delta within the
 * parent's rectangle, and caches the result. Rect asks ParentArea, which asks the parent's Rect,
 * so one call may refresh the chain up to the canvas. Setters end in Set, whose MarkChanged call
 * gives the new serial that makes the cached value stale; a layout field written without it would
 * leave Rect returning the old rectangle.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <memory>

namespace Platform::UI {

using Scene::Vector2;

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    // The first anchor is written directly and the second through Set, so the pair is marked as
    // changed once, after both hold their new values.
    Set(_anchorMax, max);
}

void RectTransform::StretchToParent() {
    _anchorMin = Vector2(0.0f);
    _anchorMax = Vector2(1.0f);
    _pivot = Vector2(0.5f);
    _anchoredPosition = Vector2(0.0f);
    Set(_sizeDelta, Vector2(0.0f));
}

void RectTransform::Set(Vector2& field, Vector2 value) {
    field = value;
    MarkChanged();
}

UI::Rect RectTransform::Rect() const {
    // Every change of this rectangle or of one above it marks this transform with a new serial.
    if (!_rectCached || _rectSerial != ChangeSerial()) {
        _rect = ComputeRect();
        _rectSerial = ChangeSerial();
        _rectCached = true;
    }
    return _rect;
}

UI::Rect RectTransform::ComputeRect() const {
    const UI::Rect parent = ParentArea();
    const Vector2 anchorLow = parent.Min() + _anchorMin * parent.Size();
    const Vector2 anchorHigh = parent.Min() + _anchorMax * parent.Size();
    // On one axis, with a parent from 0 to 200, anchors 0.25 and 0.75, SizeDelta 10, pivot 0.5 and
    // no offset: the anchors lie at 50 and 150, the size is 110, the pivot point 100 and the lower
    // edge 45.
    const Vector2 size = (anchorHigh - anchorLow) + _sizeDelta;
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    const Vector2 min = pivotPoint - size * _pivot;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
    // Solves the size formula for SizeDelta: a span of 100 and a wanted size of 130 give 30. With
    // stretching anchors the size holds only until the parent's size changes.
    const Vector2 span = (_anchorMax - _anchorMin) * ParentArea().Size();
    Set(_sizeDelta, size - span);
}

void RectTransform::SetWidth(float width) {
    SetSize({width, Size().y});
}

void RectTransform::SetHeight(float height) {
    SetSize({Size().x, height});
}

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(Parent());
}

UI::Rect RectTransform::ParentArea() const {
    if (const RectTransform* parent = ParentRect()) {
        return parent->Rect();
    }
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    const Vector2 size = canvas != nullptr ? canvas->Size() : Canvas::ReferenceSize;
    return {0.0f, 0.0f, size.x, size.y};
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Scene::Transform* current = this; current != nullptr; current = current->Parent()) {
        if (Canvas* canvas = current->gameObject().GetComponent<Canvas>()) {
            // Overwritten on the way up, so the canvas nearest the root wins over nested ones.
            found = canvas;
        }
    }
    return found;
}

RectTransform* RectTransform::Of(const Scene::GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

Scene::GameObject& RectTransform::CreateObject(Scene::Scene& scene, std::string name,
                                               Scene::GameObject* parent) {
    // The transform is supplied at creation, as Of and ParentRect recognise a UI object by its
    // transform's type.
    return scene.CreateObject(std::move(name), parent, std::make_unique<RectTransform>());
}

} // namespace Platform::UI
