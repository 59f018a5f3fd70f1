#pragma once

#include "platform/scene/Math.h"

#include <cstddef>
#include <vector>

namespace Platform::Render {

// What the scene shader reads for each drawn copy of a mesh.
struct InstanceData {
    Scene::Matrix4 Model;
    Scene::Matrix3 NormalMatrix;
    Scene::Vector4 Color;
};

// One GL buffer of per-instance data for a frame, grown when a frame needs more and never shrunk.
// Needs a current GL context.
class InstanceBuffer {
public:
    // The first vertex attribute location the instance data takes (model 4, normal matrix 3, colour 1).
    static constexpr unsigned FirstAttribute = 3;

    InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer();

    void Upload(const std::vector<InstanceData>& instances);
    // Points the instance attributes of the bound vertex array at the uploaded data from `first` on.
    void AttachFrom(std::size_t first) const;

private:
    unsigned _buffer = 0;
    std::size_t _capacity = 0;
};

} // namespace Platform::Render
