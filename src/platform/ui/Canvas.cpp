#include "platform/ui/Canvas.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

using Scene::Vector2;

Canvas& Canvas::Create(Scene::Scene& scene, std::string name) {
    Scene::GameObject& object = RectTransform::CreateObject(scene, std::move(name));
    RectTransform::Of(object)->StretchToParent();
    return object.AddComponent<Canvas>();
}

void Canvas::SetWindowSize(Vector2 pixels) {
    if (!(pixels.x > 0.0f && pixels.y > 0.0f && std::isfinite(pixels.x) && std::isfinite(pixels.y))) {
        Log::Error("Canvas: window size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
                   " refused; it must be positive");
        return;
    }
    _windowSize = pixels;
}

void Canvas::SetInterfaceScale(float scale) {
    if (!(scale > 0.0f && std::isfinite(scale))) {
        Log::Error("Canvas: interface scale " + std::to_string(scale) + " refused; it must be positive");
        return;
    }
    _interfaceScale = scale;
}

float Canvas::ScaleFactor() const {
    return std::min(_windowSize.x / ReferenceSize.x, _windowSize.y / ReferenceSize.y) * _interfaceScale;
}

Vector2 Canvas::ScreenOffset() const {
    return (_windowSize - ReferenceSize * ScaleFactor()) * 0.5f;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const Vector2 units = (screen - ScreenOffset()) / ScaleFactor();
    return {units.x, ReferenceSize.y - units.y};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    const Vector2 flipped{canvas.x, ReferenceSize.y - canvas.y};
    return flipped * ScaleFactor() + ScreenOffset();
}

Vector2 Canvas::ScreenDeltaToCanvas(Vector2 delta) const {
    return Vector2(delta.x, -delta.y) / ScaleFactor();
}

} // namespace Platform::UI
