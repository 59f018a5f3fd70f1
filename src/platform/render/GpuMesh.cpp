/*
 * Uploads a mesh once and then draws any number of copies of it with one call. Construction
 * records the index buffer and the attributes at locations 0 to 2 in the vertex array; each draw
 * adds the per-instance attributes from an InstanceBuffer before issuing the call.
 */
#include "platform/render/GpuMesh.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace Platform::Render {
namespace {

void Attribute(GLuint index, GLint parts, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, parts, GL_FLOAT, GL_FALSE, sizeof(Scene::MeshVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

GpuMesh::GpuMesh(const Scene::MeshGeometry& geometry, bool closed)
    : _indexCount(static_cast<int>(geometry.Indices.size())), _closed(closed) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.Vertices.size() * sizeof(Scene::MeshVertex)),
                 geometry.Vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.Indices.size() * sizeof(std::uint32_t)),
                 geometry.Indices.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer captures whatever buffer is bound to GL_ARRAY_BUFFER, so the vertex
    // buffer must still be bound here.
    Attribute(0, 3, offsetof(Scene::MeshVertex, Position));
    Attribute(1, 3, offsetof(Scene::MeshVertex, Normal));
    Attribute(2, 2, offsetof(Scene::MeshVertex, Uv));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GpuMesh::DrawInstances(const InstanceBuffer& instances, std::size_t first, int count) const {
    glBindVertexArray(_vertexArray);
    // The attribute pointers are written into the bound vertex array, so this has to follow the
    // bind, and it is repeated for each draw because `first` changes.
    instances.AttachFrom(first);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

} // namespace Platform::Render
