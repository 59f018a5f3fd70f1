#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Platform::UI {

// Something drawn in its object's rectangle with a tint. A graphic that is a raycast target catches
// the pointer: presses on it go to the widget on its object or above it, and count as over the UI.
class Graphic : public Scene::Component {
public:
    Scene::Color Color() const { return _color; }
    void SetColor(const Scene::Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

private:
    Scene::Color _color{1.0f};
    bool _raycastTarget;
};

} // namespace Platform::UI
