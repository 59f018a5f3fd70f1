#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/Rect.h"

#include <string>

namespace Platform::UI {

class RectTransform;

// A scroll view: moves its Content rectangle inside the Viewport (its own rectangle unless one is set)
// and clips hits of its children to the viewport. The content never leaves a gap: along each axis it
// covers the viewport, and content smaller than the viewport sits at the top (vertically) or the left
// (horizontally). Normalised positions: vertical 0 shows the bottom of the content, 1 the top;
// horizontal 0 the left, 1 the right. Content that fits reads as 1 vertically and 0 horizontally.
// The wheel and drags reach it through the EventSystem; give the view an Image to catch the pointer
// between its rows. It scrolls vertically only until told otherwise.
class ScrollRect : public Scene::Component {
public:
    // Raised with the normalised position after every movement of the content.
    Event<Scene::Vector2> OnValueChanged;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The viewport; this object's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool enabled) { _horizontal = enabled; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool enabled) { _vertical = enabled; }
    // Canvas units moved per wheel notch.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    Scene::Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Scene::Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);

    // Wheel notches: positive scrolls up (towards the top of the content).
    void Scroll(float notches);
    // Moves the content with a drag of `delta` canvas units (it follows the pointer).
    void DragBy(Scene::Vector2 delta);

    std::string TypeName() const override { return "ScrollRect"; }

protected:
    // Keeps the content in bounds after the frame's layout changes (rows added or removed).
    void LateUpdate() override;

private:
    // How far the content may move on each axis: content size minus viewport size (negative = fits).
    Scene::Vector2 Hidden(const Rect& view, const Rect& content) const;
    // Moves the content's rectangle by `offset` on the enabled axes, then back into bounds.
    void MoveContent(Scene::Vector2 offset);
    // The offset that brings `content` into bounds.
    Scene::Vector2 ClampOffset(const Rect& view, const Rect& content) const;

    Scene::WeakRef<Scene::Component> _content;
    Scene::WeakRef<Scene::Component> _viewport;
    float _scrollSensitivity = 50.0f;
    bool _horizontal = false;
    bool _vertical = true;
};

} // namespace Platform::UI
