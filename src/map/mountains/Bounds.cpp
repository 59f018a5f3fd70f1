/*
 * Computes axis-aligned boxes, merging two through their minimum and maximum corners, or enclosing
 * a renderer's mesh by placing its local corners in the world.
 */
#include "map/mountains/Bounds.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <limits>

namespace Environment::Map {

using Platform::Scene::Vector3;

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    // On one axis, 2 to 6 gives centre 4 and half-size 2.
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds Bounds::OfRenderer(const Platform::Scene::MeshRenderer& renderer) {
    const Platform::Scene::Transform& transform = renderer.transform();
    const auto* filter = renderer.gameObject().GetComponent<Platform::Scene::MeshFilter>();
    if (filter == nullptr) {
        return {transform.Position(), Vector3(0.0f)};
    }
    // The mesh fills its size around the object's origin; its eight corners placed in the world.
    Vector3 half = filter->Mesh.Size * 0.5f;
    // A plane is flat, so any height in its Size must not thicken the box.
    if (filter->Mesh.Primitive == Platform::Scene::PrimitiveType::Plane) {
        half.y = 0.0f;
    }
    // The limits start inverted, so the first corner replaces both. lowest() is needed because
    // min() is the smallest positive float.
    Vector3 min(std::numeric_limits<float>::max());
    Vector3 max(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the sign on one axis: 5 is binary 101, giving +x, -y, +z. All
        // eight are tried because a rotation can make any of them the outermost.
        const Vector3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                            (corner & 4) ? half.z : -half.z);
        const Vector3 world = transform.TransformPoint(local);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    return FromMinMax(min, max);
}

} // namespace Environment::Map
