#pragma once

#include "platform/render/InstanceBuffer.h"
#include "platform/scene/PrimitiveGeometry.h"

#include <cstddef>

namespace Platform::Render {

// One MeshGeometry uploaded to GL: vertex array, vertex and index buffers. Needs a current GL context.
class GpuMesh {
public:
    // `closed`: the geometry encloses a volume with its triangles wound one way, so faces turned away from
    // the camera are hidden behind the others and need not be drawn.
    GpuMesh(const Scene::MeshGeometry& geometry, bool closed);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    // `count` copies, with the instance data of `instances` from `first` on.
    bool Closed() const { return _closed; }
    void DrawInstances(const InstanceBuffer& instances, std::size_t first, int count) const;

private:
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
    bool _closed = false;
};

} // namespace Platform::Render
