/*
 * Turns places in the 3D world into window pixels, so that a press can be aimed at them. The
 * ground and object variants first settle on one world point and then hand it to
 * WorldPointOnScreen, which does the projection with the main camera and the window size the
 * canvases report.
 */
#include "app/driver/WorldTap.h"

#include "characters/RaycastHelper.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RendererBounds.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

#include <glm/common.hpp>
#include <limits>

namespace TuvraClient::Launcher {

using Platform::Scene::Vector2;
using Platform::Scene::Vector3;
using Platform::Scene::Vector4;

// Every canvas is told the window's size; before that the window counts as the canvas reference size.
Vector2 WindowSizeOf(const Platform::Scene::Scene& scene) {
    // The first root object with a canvas answers for all of them; canvases deeper in the tree are
    // not looked at.
    for (const auto* root : scene.RootObjects()) {
        if (const auto* canvas = root->GetComponent<Platform::UI::Canvas>()) {
            return canvas->WindowSize();
        }
    }
    return Platform::UI::Canvas::ReferenceSize;
}

std::optional<Vector2> GroundPointOnScreen(const Platform::Scene::Scene& scene, float x, float z) {
    Vector3 point(x, 0.0f, z);
    // Replaces the 0 height in place before the point is projected.
    Helpers::RaycastHelper::SnapToGround(scene, point);
    return WorldPointOnScreen(scene, point);
}

std::optional<Vector2> ObjectOnScreen(const Platform::Scene::GameObject& object) {
    // The box starts inside out, so the first renderer's bounds replace both corners.
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const auto* renderer : object.GetComponentsInChildren<Platform::Scene::MeshRenderer>()) {
        const Platform::Scene::WorldBounds bounds = Platform::Scene::BoundsOf(*renderer);
        low = glm::min(low, bounds.Centre - 0.5f * bounds.Size);
        high = glm::max(high, bounds.Centre + 0.5f * bounds.Size);
    }
    // With no mesh renderer the box is still inside out, low.x is above high.x, and the object's
    // own position is used.
    const Vector3 middle = low.x <= high.x ? 0.5f * (low + high) : object.transform().Position();
    return WorldPointOnScreen(object.GetScene(), middle);
}

std::optional<Vector2> WorldPointOnScreen(const Platform::Scene::Scene& scene, const Vector3& point) {
    const Platform::Scene::Camera* camera = Platform::Scene::Camera::Main(scene);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector2 window = WindowSizeOf(scene);
    const auto viewProjection = Platform::Render::SceneRenderer::ViewProjection(*camera, window.x / window.y);
    const Vector4 clip = viewProjection * Vector4(point, 1.0f);
    // Dividing by a w of zero or less would fail or mirror a point behind the camera into view.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    const Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps -1..1 to pixels and flips y: in an 800 by 600 window, (0.5, 0.5) becomes (600, 150).
    // Points outside the view are not rejected; an ndc.x of 2 gives x = 1200.
    return Vector2((ndc.x + 1.0f) * 0.5f * window.x, (1.0f - ndc.y) * 0.5f * window.y);
}

} // namespace TuvraClient::Launcher
