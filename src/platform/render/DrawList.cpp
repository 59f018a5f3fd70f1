#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>
#include <tuple>

namespace Platform::Render {
namespace {

// Normals follow the inverse transpose; a flattened axis (a zero size) would make it singular, so such
// an object keeps only its rotation's effect on normals.
Scene::Matrix3 NormalMatrix(const Scene::Matrix4& model) {
    const Scene::Matrix3 linear(model);
    if (std::fabs(glm::determinant(linear)) < 1e-12f) {
        return Scene::Matrix3(glm::mat3_cast(glm::quat_cast(linear)));
    }
    return glm::transpose(glm::inverse(linear));
}

bool Grouped(const BatchKey& a, const BatchKey& b) {
    if (a.Mesh != b.Mesh) {
        return std::less<const GpuMesh*>()(a.Mesh, b.Mesh);
    }
    return std::tie(a.Texture, a.Mirrored, a.Sway) < std::tie(b.Texture, b.Mirrored, b.Sway);
}

} // namespace

void DrawList::Clear() {
    _added.clear();
    _opaque.clear();
    _seeThrough.clear();
    _instances.clear();
    _batches.clear();
}

void DrawList::Add(const BatchKey& key, const Scene::Matrix4& model, const Scene::Vector4& colour,
                   float distanceToCamera) {
    // A NaN would break the ordering the sort relies on.
    const float distance = std::isfinite(distanceToCamera) ? distanceToCamera : 0.0f;
    const Entry entry{key, distance, static_cast<std::uint32_t>(_added.size())};
    (colour.a >= 1.0f ? _opaque : _seeThrough).push_back(entry);
    _added.push_back({model, NormalMatrix(model), colour});
}

void DrawList::Build() {
    // std::sort with the added order as the last criterion: stable without stable_sort's buffer.
    std::sort(_opaque.begin(), _opaque.end(), [](const Entry& a, const Entry& b) {
        return Grouped(a.Key, b.Key) || (a.Key == b.Key && a.Added < b.Added);
    });
    std::sort(_seeThrough.begin(), _seeThrough.end(), [](const Entry& a, const Entry& b) {
        return a.Distance > b.Distance || (a.Distance == b.Distance && a.Added < b.Added);
    });
    Append(_opaque);
    Append(_seeThrough);
}

void DrawList::Append(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (_batches.empty() || !(_batches.back().Key == entry.Key)) {
            _batches.push_back({entry.Key, _instances.size(), 0});
        }
        ++_batches.back().Count;
        _instances.push_back(_added[entry.Added]);
    }
}

} // namespace Platform::Render
