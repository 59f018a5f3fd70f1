#include "platform/render/Frustum.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Platform::Render {

WorldBox WorldBox::AroundUnitBox(const Scene::Matrix4& model) {
    // Each world axis gets the reach of the three half-axes of the box along it.
    WorldBox box;
    box.Centre = Scene::Vector3(model[3]);
    for (int axis = 0; axis < 3; ++axis) {
        box.Extents[axis] =
            0.5f * (std::fabs(model[0][axis]) + std::fabs(model[1][axis]) + std::fabs(model[2][axis]));
    }
    return box;
}

Frustum::Frustum(const Scene::Matrix4& viewProjection) {
    // Clip space keeps -w <= x, y, z <= w; each bound is a plane in world space (Gribb and Hartmann).
    const auto row = [&viewProjection](int index) {
        return Scene::Vector4(viewProjection[0][index], viewProjection[1][index], viewProjection[2][index],
                              viewProjection[3][index]);
    };
    const Scene::Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[2 * axis] = w + row(axis);
        _planes[2 * axis + 1] = w - row(axis);
    }
}

bool Frustum::MayContain(const WorldBox& box) const {
    for (const Scene::Vector4& plane : _planes) {
        const Scene::Vector3 normal(plane);
        const float reach = glm::dot(box.Extents, glm::abs(normal));
        if (glm::dot(normal, box.Centre) + plane.w < -reach) {
            return false;
        }
    }
    return true;
}

} // namespace Platform::Render
