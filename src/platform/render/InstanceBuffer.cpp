/*
 * Streams per-instance records into one GL buffer and points attribute locations 3 to 10 at them.
 * Upload has to come before the draws that use AttachFrom, which expects the mesh's vertex array
 * to be bound. The starting record is folded into the byte offsets, so a batch can begin anywhere
 * in the buffer.
 */
#include "platform/render/InstanceBuffer.h"

#include <algorithm>
#include <cstddef>
#include <epoxy/gl.h>

namespace Platform::Render {
namespace {

// A matrix attribute takes one location per column.
void Attribute(GLuint location, GLint parts, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, parts, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offset));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

} // namespace

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &_buffer);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &_buffer);
}

void InstanceBuffer::Upload(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    if (bytes > _capacity) {
        // At least doubling keeps reallocations rare: with 1000 bytes held, a need for 1200
        // allocates 2000 and a need for 5000 allocates 5000.
        _capacity = std::max(bytes, 2 * _capacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::AttachFrom(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const std::size_t base = first * sizeof(InstanceData);
    for (unsigned column = 0; column < 4; ++column) {
        Attribute(FirstAttribute + column, 4,
                  base + offsetof(InstanceData, Model) + column * sizeof(Scene::Vector4));
    }
    for (unsigned column = 0; column < 3; ++column) {
        Attribute(FirstAttribute + 4 + column, 3,
                  base + offsetof(InstanceData, NormalMatrix) + column * sizeof(Scene::Vector3));
    }
    Attribute(FirstAttribute + 7, 4, base + offsetof(InstanceData, Color));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace Platform::Render
