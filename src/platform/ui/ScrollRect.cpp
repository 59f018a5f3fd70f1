/*
 * Moves a content rectangle behind a viewport and reports where it stands. Wheel steps, drags,
 * normalised positions and the per-frame bounds check all end in MoveContent, which masks the
 * disabled axes, adds the correction from ClampOffset and raises OnValueChanged when the sum is
 * not zero. The position is not stored here but worked out from the two rectangles on each read.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Platform::UI {

using Scene::Vector2;

RectTransform* ScrollRect::Content() const {
    return dynamic_cast<RectTransform*>(_content.Get());
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content == nullptr ? Scene::WeakRef<Scene::Component>() : content->Handle();
}

RectTransform* ScrollRect::Viewport() const {
    if (auto* viewport = dynamic_cast<RectTransform*>(_viewport.Get())) {
        return viewport;
    }
    // Also reached when the set reference does not resolve to a RectTransform.
    return RectTransform::Of(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport == nullptr ? Scene::WeakRef<Scene::Component>() : viewport->Handle();
}

Vector2 ScrollRect::Hidden(const Rect& view, const Rect& content) const {
    return content.Size() - view.Size();
}

Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return {0.0f, 1.0f};
    }
    const Rect view = viewport->Rect();
    const Rect area = content->Rect();
    const Vector2 hidden = Hidden(view, area);
    // With the view at 0, 100 wide, and the content at -50, 300 wide, 200 units are hidden and the
    // result is 50 / 200 = 0.25. The test on the hidden size keeps a zero out of the division.
    const float x = hidden.x > 0.0f ? (view.X - area.X) / hidden.x : 0.0f;
    const float y = hidden.y > 0.0f ? (view.Y - area.Y) / hidden.y : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const Rect view = viewport->Rect();
    const Rect area = content->Rect();
    // Content that fits has a negative hidden size; zero stops it from pushing the target the
    // wrong way, and ClampOffset then settles the alignment.
    const Vector2 hidden = glm::max(Hidden(view, area), Vector2(0.0f));
    const Vector2 clamped{Scene::Clamp01(position.x), Scene::Clamp01(position.y)};
    // The content's lower-left corner that gives this position on each axis.
    const Vector2 wanted = view.Min() - clamped * hidden;
    MoveContent(wanted - area.Min());
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition({position, NormalizedPosition().y});
}

void ScrollRect::Scroll(float notches) {
    // Scrolling up brings the top of the content into view: the content moves down.
    MoveContent({0.0f, -notches * _scrollSensitivity});
}

void ScrollRect::DragBy(Vector2 delta) {
    MoveContent(delta);
}

void ScrollRect::LateUpdate() {
    // With no offset of its own, only the bounds correction can move the content, so a frame that
    // is already in bounds raises no event.
    MoveContent(Vector2(0.0f));
}

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    // A NaN let through here would stay in the anchored position, since each later move adds to
    // it.
    if (content == nullptr || viewport == nullptr || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        return;
    }
    const Vector2 axes{_horizontal ? 1.0f : 0.0f, _vertical ? 1.0f : 0.0f};
    Rect moved = content->Rect();
    moved.X += offset.x * axes.x;
    moved.Y += offset.y * axes.y;
    // The correction is measured on the already moved rectangle, so the sum is the net step: a
    // drag of 80 with 30 left to go becomes 80 - 50 = 30. The last mask keeps the correction from
    // shifting a disabled axis.
    const Vector2 total = (offset * axes + ClampOffset(viewport->Rect(), moved)) * axes;
    if (total == Vector2(0.0f)) {
        return;
    }
    // The rectangle is linear in the anchored position, so moving one moves the other alike.
    content->SetAnchoredPosition(content->AnchoredPosition() + total);
    OnValueChanged.Raise(NormalizedPosition());
}

Vector2 ScrollRect::ClampOffset(const Rect& view, const Rect& content) const {
    const Vector2 hidden = Hidden(view, content);
    Vector2 offset{0.0f};
    // Content larger than the view can leave a gap on one side at most, so the branches exclude
    // each other. For a view of 0 to 100, content at 20 to 320 moves by -20, and content at -250
    // to 50 moves by +50.
    if (hidden.x <= 0.0f) {
        offset.x = view.X - content.X;
    } else if (content.X > view.X) {
        offset.x = view.X - content.X;
    } else if (content.Max().x < view.Max().x) {
        offset.x = view.Max().x - content.Max().x;
    }
    if (hidden.y <= 0.0f) {
        offset.y = view.Max().y - content.Max().y;
    } else if (content.Y > view.Y) {
        offset.y = view.Y - content.Y;
    } else if (content.Max().y < view.Max().y) {
        offset.y = view.Max().y - content.Max().y;
    }
    return offset;
}

} // namespace Platform::UI
