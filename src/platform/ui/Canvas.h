#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace Platform::UI {

// The root of a UI tree: a rectangle of 1920 x 1080 reference units shown in a window of any size.
// The canvas is scaled by one factor (keeping its aspect) to fit the window and centred, so a window
// of another aspect shows bars on two sides. Screen positions are window pixels with y down from the
// top; canvas positions are units with y up from the bottom. Until a window size is given the window is
// taken to be 1920 x 1080, where one unit is one pixel. The interface scale multiplies that fit (the
// canvas grows or shrinks about the window's centre), for drawing and hit testing alike. The event system
// hit-tests only canvases on root objects, higher SortOrder on top, equal orders in creation order.
class Canvas : public Scene::Component {
public:
    static constexpr Scene::Vector2 ReferenceSize{1920.0f, 1080.0f};

    // A root object with a RectTransform stretched over the canvas and a Canvas component.
    static Canvas& Create(Scene::Scene& scene, std::string name = "Canvas");

    Scene::Vector2 WindowSize() const { return _windowSize; }
    // Refuses (logs) a size that is not positive and finite.
    void SetWindowSize(Scene::Vector2 pixels);
    // Window pixels per canvas unit: the fit to the window times the interface scale.
    float ScaleFactor() const;
    float InterfaceScale() const { return _interfaceScale; }
    // Refuses (logs) a scale that is not positive and finite.
    void SetInterfaceScale(float scale);
    // Where the canvas's upper-left corner sits in the window, in pixels.
    Scene::Vector2 ScreenOffset() const;

    Scene::Vector2 ScreenToCanvas(Scene::Vector2 screen) const;
    Scene::Vector2 CanvasToScreen(Scene::Vector2 canvas) const;
    // A movement in window pixels (y down) as canvas units (y up).
    Scene::Vector2 ScreenDeltaToCanvas(Scene::Vector2 delta) const;

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    std::string TypeName() const override { return "Canvas"; }

private:
    Scene::Vector2 _windowSize = ReferenceSize;
    float _interfaceScale = 1.0f;
    int _sortOrder = 0;
};

} // namespace Platform::UI
