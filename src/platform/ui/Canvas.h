#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace Platform::UI {

// The root of a UI tree: a rectangle of canvas units covering the whole window. One unit is as many
// pixels as fit a 1920 x 1080 reference area whole into the window, times the interface scale; the scale
// grows no further than keeps the canvas's layout size (by default the reference area) whole on screen.
// So at 100 % a 16:9 window shows exactly 1920 x 1080 units, a wider one more units across, and layouts
// placed from the centre stay centred while those anchored to an edge follow that edge. Screen positions
// are window pixels with y down from the top; canvas positions are units with y up from the bottom. Until
// a window size is given the window is taken to be 1920 x 1080, where one unit is one pixel. Drawing and
// hit testing use the same factor. The event system hit-tests only canvases on root objects, higher
// SortOrder on top, equal orders in creation order.
class Canvas : public Scene::Component {
public:
    static constexpr Scene::Vector2 ReferenceSize{1920.0f, 1080.0f};

    // A root object with a RectTransform stretched over the canvas and a Canvas component.
    static Canvas& Create(Scene::Scene& scene, std::string name = "Canvas");

    Scene::Vector2 WindowSize() const { return _windowSize; }
    // The canvas's rectangle in units: the window divided by the scale factor.
    Scene::Vector2 Size() const { return _windowSize / ScaleFactor(); }
    // Refuses (logs) a size that is not positive and finite.
    void SetWindowSize(Scene::Vector2 pixels);
    // Window pixels per canvas unit: the fit to the window times the interface scale.
    float ScaleFactor() const;
    float InterfaceScale() const { return _interfaceScale; }
    // Refuses (logs) a scale that is not positive and finite.
    void SetInterfaceScale(float scale);
    // The area, in units, the canvas's layouts need on screen whole; the interface scale is held back
    // where it would show less. Refuses (logs) a size that is not positive and finite.
    Scene::Vector2 LayoutSize() const { return _layoutSize; }
    // The largest interface scale that still shows the layout size whole in this window.
    float LargestInterfaceScale() const;
    void SetLayoutSize(Scene::Vector2 units);

    Scene::Vector2 ScreenToCanvas(Scene::Vector2 screen) const;
    Scene::Vector2 CanvasToScreen(Scene::Vector2 canvas) const;
    // A movement in window pixels (y down) as canvas units (y up).
    Scene::Vector2 ScreenDeltaToCanvas(Scene::Vector2 delta) const;

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    std::string TypeName() const override { return "Canvas"; }

private:
    // The root's rectangle (and so every one below it) depends on Size().
    void SizeChanged();

    Scene::Vector2 _windowSize = ReferenceSize;
    Scene::Vector2 _layoutSize = ReferenceSize;
    float _interfaceScale = 1.0f;
    int _sortOrder = 0;
};

} // namespace Platform::UI
