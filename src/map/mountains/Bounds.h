#pragma once

#include "platform/scene/Math.h"

namespace Platform::Scene {
class MeshRenderer;
}

namespace Environment::Map {

// An axis-aligned box given by its centre and half-sizes.
struct Bounds {
    Platform::Scene::Vector3 Center{0.0f};
    Platform::Scene::Vector3 Extents{0.0f};

    Platform::Scene::Vector3 Size() const { return Extents * 2.0f; }
    Platform::Scene::Vector3 Min() const { return Center - Extents; }
    Platform::Scene::Vector3 Max() const { return Center + Extents; }

    // Grows the box to enclose `other` as well.
    void Encapsulate(const Bounds& other);

    static Bounds FromMinMax(const Platform::Scene::Vector3& min, const Platform::Scene::Vector3& max);
    // The world-space box around what the renderer draws: the mesh of its object, placed by the object's
    // transform. A box of size 0 at the object when the object has no mesh.
    static Bounds OfRenderer(const Platform::Scene::MeshRenderer& renderer);
};

} // namespace Environment::Map
