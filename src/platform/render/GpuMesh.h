#pragma once

#include "platform/scene/PrimitiveGeometry.h"

namespace Platform::Render {

// One MeshGeometry uploaded to GL: vertex array, vertex and index buffers. Needs a current GL context.
class GpuMesh {
public:
    explicit GpuMesh(const Scene::MeshGeometry& geometry);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    void Draw() const;

private:
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
};

} // namespace Platform::Render
