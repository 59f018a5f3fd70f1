/*
 * Picks the scene's main camera and converts between screen points and world space. The
 * conversions share one model: in the eye's local space y is up and z is forward, and the tangent
 * of half the field of view is half the view's height one unit ahead. ScreenPointToRay and
 * WorldToScreenPoint apply it in opposite directions, while MaySee tests a sphere against a cone
 * around the view.
 */
#include "platform/scene/Camera.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::Scene {

Camera* Camera::Main(const Scene& scene) {
    const std::vector<Camera*>& cameras = scene.RoleList<Camera>();
    auto active = [](const Camera& camera) {
        return camera.IsActiveAndEnabled() && camera.TargetTexture.empty();
    };
    auto tagged = [active](const Camera& camera) {
        return active(camera) && camera.gameObject().CompareTag(MainCameraTag);
    };
    // The deepest of the accepted cameras, the first in object order among equals.
    auto deepest = [&cameras](auto accept) -> Camera* {
        Camera* best = nullptr;
        for (Camera* camera : cameras) {
            if (!accept(*camera)) {
                continue;
            }
            // The tie on Depth is settled by InstanceId, so the result doesn't depend on the order
            // of the list.
            if (best == nullptr || camera->Depth > best->Depth ||
                (camera->Depth == best->Depth &&
                 camera->gameObject().InstanceId() < best->gameObject().InstanceId())) {
                best = camera;
            }
        }
        return best;
    };
    // The tag outranks depth: a tagged camera at Depth 0 wins over an untagged one at Depth 5. The
    // result is null when no active camera draws to the screen.
    if (Camera* main = deepest(tagged)) {
        return main;
    }
    return deepest(active);
}

Ray Camera::ScreenPointToRay(Vector2 point, Vector2 screenSize) const {
    const Transform& eye = transform();
    // Negated so that a NaN size also ends here, with a ray straight ahead.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return {eye.Position() + eye.Forward() * NearClip, eye.Forward()};
    }
    // Normalised device coordinates, y up; then the point on the plane one unit in front of the eye.
    const float ndcX = 2.0f * point.x / screenSize.x - 1.0f;
    const float ndcY = 1.0f - 2.0f * point.y / screenSize.y;
    const float halfHeight = std::tan(glm::radians(FieldOfView) * 0.5f);
    const float aspect = screenSize.x / screenSize.y;
    // With a 90 degree field of view and an 800 x 400 screen, point (600, 100) gives ndc (0.5,
    // 0.5), half height 1 and aspect 2, so local is (1, 0.5, 1).
    const Vector3 local{ndcX * halfHeight * aspect, ndcY * halfHeight, 1.0f};
    const Vector3 through = eye.Rotation() * local;
    // `through` reaches exactly one unit forward, so scaling it before normalising puts the origin
    // on the near plane, even for rays towards the corners.
    return {eye.Position() + through * NearClip, glm::normalize(through)};
}

bool Camera::MaySee(const Vector3& center, float radius) const {
    const Transform& eye = transform();
    const Vector3 offset = center - eye.Position();
    const float along = glm::dot(offset, eye.Forward());
    // Behind the eye or wholly past the far plane. The near plane isn't tested, so a sphere
    // between it and the eye can still pass.
    if (along + radius < 0.0f || along - radius > FarClip) {
        return false;
    }
    // The cone through the corners of the view: its half-angle has the tangent of the corner's.
    const float halfHeight = std::tan(glm::radians(FieldOfView) * 0.5f);
    // No screen size is passed in, so a camera drawing to the screen is taken at its widest and
    // one with a target texture as square.
    const float halfWidth = halfHeight * (TargetTexture.empty() ? WidestAspect : 1.0f);
    const float tangent = std::sqrt(halfHeight * halfHeight + halfWidth * halfWidth);
    const float cosine = 1.0f / std::sqrt(1.0f + tangent * tangent);
    const float sine = tangent * cosine;
    // Distance from the view's axis. For a square 90 degree view, cosine is about 0.577 and sine
    // 0.816; a sphere 10 ahead and 16 across lies about 1.07 outside the cone, so radius 2 passes
    // and radius 1 doesn't.
    const float across = glm::length(offset - eye.Forward() * along);
    // The sphere's distance from the cone's surface (negative inside it).
    return across * cosine - along * sine <= radius;
}

std::optional<Vector2> Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const {
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return std::nullopt;
    }
    const Transform& eye = transform();
    // Undoing the eye's rotation leaves z as the distance ahead. At zero or less the divisions
    // below would fail or mirror the point.
    const Vector3 local = glm::inverse(eye.Rotation()) * (world - eye.Position());
    if (!(local.z > 0.0f)) {
        return std::nullopt;
    }
    const float halfHeight = std::tan(glm::radians(FieldOfView) * 0.5f);
    const float aspect = screenSize.x / screenSize.y;
    const float ndcX = local.x / (local.z * halfHeight * aspect);
    const float ndcY = local.y / (local.z * halfHeight);
    // Points beside the view aren't refused; they give coordinates outside the screen.
    return Vector2((ndcX + 1.0f) * 0.5f * screenSize.x, (1.0f - ndcY) * 0.5f * screenSize.y);
}

void Camera::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("Camera", [](GameObject& object, const TemplateFields& fields) {
        const float fieldOfView = fields.Float("fieldOfView", 60.0f);
        // At 0 the half height would be 0 and WorldToScreenPoint would divide by it; at 180 the
        // half-angle reaches 90 degrees, where the tangent has no finite value.
        if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
            fields.Fail("fieldOfView", "expected degrees between 0 and 180");
        }
        const float nearClip = fields.Float("near", 0.3f);
        const float farClip = fields.Float("far", 1000.0f);
        if (!(nearClip > 0.0f)) {
            fields.Fail("near", "expected a positive distance");
        }
        if (!(farClip > nearClip)) {
            fields.Fail("far", "expected a distance beyond near");
        }
        auto& camera = object.AddComponent<Camera>();
        camera.FieldOfView = fieldOfView;
        camera.NearClip = nearClip;
        camera.FarClip = farClip;
        camera.Depth = fields.Int("depth", 0);
    });
}

} // namespace Platform::Scene
