#include "platform/scene/RendererBounds.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform::Scene {

WorldBounds BoundsOf(const MeshRenderer& renderer) {
    const Transform& transform = renderer.transform();
    const auto* filter = renderer.gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr) {
        return {transform.Position(), Vector3(0.0f)};
    }
    // A plane is drawn flat whatever height its size gives.
    Vector3 size = filter->Mesh.Size;
    if (filter->Mesh.Primitive == PrimitiveType::Plane) {
        size.y = 0.0f;
    }
    const Matrix4 model = transform.LocalToWorldMatrix() * glm::scale(Matrix4(1.0f), size);
    // Each world axis gets the reach of the three axes of the unit box along it.
    WorldBounds bounds{Vector3(model[3]), Vector3(0.0f)};
    for (int axis = 0; axis < 3; ++axis) {
        bounds.Size[axis] = std::fabs(model[0][axis]) + std::fabs(model[1][axis]) + std::fabs(model[2][axis]);
    }
    return bounds;
}

} // namespace Platform::Scene
