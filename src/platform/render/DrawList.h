#pragma once

#include "platform/render/InstanceBuffer.h"
#include "platform/scene/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Render {

class GpuMesh;

// What one draw call shares: the geometry, the texture (0 for none), whether the model matrix mirrors
// the geometry (turning its triangles' winding around) and whether it sways with the wind.
struct BatchKey {
    const GpuMesh* Mesh = nullptr;
    unsigned Texture = 0;
    bool Mirrored = false;
    bool Sway = false;

    bool operator==(const BatchKey&) const = default;
};

// A run of instances drawn with one call.
struct Batch {
    BatchKey Key;
    std::size_t First = 0;
    int Count = 0;
};

// The objects of one frame in drawing order, as instance data and the batches that draw it. Opaque
// objects come first, grouped by key; see-through ones follow, farthest from the camera first so that
// each blends over what is behind it, and only neighbours in that order share a batch. Equal keys (or
// equal distances) keep the order the objects were added in. Its storage is kept from frame to frame.
class DrawList {
public:
    void Clear();
    // A colour with alpha below 1 is see-through. A distance that is not finite counts as 0.
    void Add(const BatchKey& key, const Scene::Matrix4& model, const Scene::Vector4& colour,
             float distanceToCamera);
    // Orders what was added and fills Instances() and Batches().
    void Build();

    const std::vector<InstanceData>& Instances() const { return _instances; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    struct Entry {
        BatchKey Key;
        float Distance;
        std::uint32_t Added;
    };

    void Append(const std::vector<Entry>& entries);

    std::vector<InstanceData> _added;
    std::vector<Entry> _opaque;
    std::vector<Entry> _seeThrough;
    std::vector<InstanceData> _instances;
    std::vector<Batch> _batches;
};

} // namespace Platform::Render
