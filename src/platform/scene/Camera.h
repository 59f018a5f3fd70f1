#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <optional>
#include <string>

namespace Platform::Scene {

class ComponentRegistry;
class Scene;

// A half-line from Origin along the unit Direction.
struct Ray {
    Vector3 Origin{0.0f};
    Vector3 Direction{Axis::Forward};
};

// A perspective view from its object, looking along the object's Forward with its Up as the screen's up.
// Plain data for the renderer, which draws through the scene's main camera.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    // Drawn into the render texture of this name (square, TargetSize pixels) instead of the screen; such
    // a camera is never the main one.
    std::string TargetTexture;
    int TargetSize = 256;
    // Of the cameras that may be the main one, the highest depth wins: a view shown for a while over
    // the usual one (the battle field's camera) takes over while it is active.
    int Depth = 0;

    // Of the active and enabled cameras on objects tagged MainCamera, the one of the highest Depth, the
    // first in creation order among equals; failing that, the same among all active and enabled cameras;
    // nullptr when the scene has none. Cameras drawing into a texture do not count.
    static Camera* Main(const Scene& scene);

    // The ray from the near plane through `point` of a screen `screenSize` pixels wide and high (x right,
    // y down from the top, as pointer positions are), with the view the renderer draws for that screen.
    // A screen without area gives the ray along the camera's forward axis.
    Ray ScreenPointToRay(Vector2 point, Vector2 screenSize) const;
    // Where the world point `world` shows on a screen `screenSize` pixels wide and high (x right, y down
    // from the top), the inverse of ScreenPointToRay; nothing for a point not in front of the camera or
    // a screen without area.
    std::optional<Vector2> WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const;

    // The widest screen a camera drawing to the screen is taken to have, width over height; a camera
    // drawing into a texture has a square one.
    static constexpr float WidestAspect = 3.0f;

    // Whether any part of the sphere may show in this camera's view: true for every sphere inside the
    // view pyramid (up to the far plane) on any screen up to WidestAspect, and for some just outside
    // it, since the test is against the cone around that pyramid.
    bool MaySee(const Vector3& center, float radius) const;

    std::string TypeName() const override { return "Camera"; }

    // Registers "Camera": {"fieldOfView": 60, "near": 0.3, "far": 1000, "depth": 0}. Refuses a field of view
    // outside (0, 180) and clip planes that are not 0 < near < far.
    static void RegisterTemplateType(ComponentRegistry& registry);
};

} // namespace Platform::Scene
