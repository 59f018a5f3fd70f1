/*
 * Maps window pixels to canvas units. The window size, interface scale and layout size are the
 * only inputs; the factor is worked out from them on each call, so nothing cached can go stale.
 * Each accepted change notifies the root rectangle, and a refused one leaves the old value
 * standing.
 */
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

namespace {

// Comparisons with NaN are false, so NaN is refused too; these sizes are later used as divisors.
bool IsPositiveSize(Vector2 size) {
    return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y);
}

} // namespace

void Canvas::SetWindowSize(Vector2 pixels) {
    if (!IsPositiveSize(pixels)) {
        Log::Error("Canvas: window size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
                   " refused; it must be positive");
        return;
    }
    _windowSize = pixels;
    SizeChanged();
}

void Canvas::SetInterfaceScale(float scale) {
    if (!(scale > 0.0f && std::isfinite(scale))) {
        Log::Error("Canvas: interface scale " + std::to_string(scale) + " refused; it must be positive");
        return;
    }
    _interfaceScale = scale;
    SizeChanged();
}

void Canvas::SetLayoutSize(Vector2 units) {
    if (!IsPositiveSize(units)) {
        Log::Error("Canvas: layout size " + std::to_string(units.x) + " x " + std::to_string(units.y) +
                   " refused; it must be positive");
        return;
    }
    _layoutSize = units;
    SizeChanged();
}

void Canvas::SizeChanged() {
    if (RectTransform* root = RectTransform::Of(gameObject())) {
        root->ParentAreaChanged();
    }
}

namespace {

// Window pixels per unit that show `area` whole.
float Fit(Vector2 window, Vector2 area) {
    return std::min(window.x / area.x, window.y / area.y);
}

} // namespace

float Canvas::ScaleFactor() const {
    // For a 2560 x 1440 window the fit is 1.333. An interface scale of 1.5 asks for 2.0, but with
    // the default layout size the second limit holds the result at 1.333.
    const float fit = Fit(_windowSize, ReferenceSize);
    return std::min(fit * _interfaceScale, Fit(_windowSize, _layoutSize));
}

float Canvas::LargestInterfaceScale() const {
    // Solves fit * scale = layout fit for the scale: a 1280 x 720 layout in a 1920 x 1080 window
    // gives 1.5 / 1 = 1.5.
    return Fit(_windowSize, _layoutSize) / Fit(_windowSize, ReferenceSize);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const Vector2 units = screen / ScaleFactor();
    // Size().y is the window's top edge in units, so subtracting flips the axis: at factor 1 and
    // height 1080, screen y 80 becomes canvas y 1000.
    return {units.x, Size().y - units.y};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    return Vector2(canvas.x, Size().y - canvas.y) * ScaleFactor();
}

Vector2 Canvas::ScreenDeltaToCanvas(Vector2 delta) const {
    // A movement has no origin, so y only changes sign and the canvas height plays no part.
    return Vector2(delta.x, -delta.y) / ScaleFactor();
}

} // namespace Platform::UI
