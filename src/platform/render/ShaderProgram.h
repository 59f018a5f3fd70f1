#pragma once

#include "platform/scene/Math.h"

#include <map>
#include <string>

namespace Platform::Render {

// A linked GL program from vertex and fragment source. Needs a current GL context.
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const;
    // Uniforms by name; a name the program does not use (optimised away) is silently skipped.
    void Set(const char* name, const Scene::Matrix4& value) const;
    void Set(const char* name, const Scene::Matrix3& value) const;
    void Set(const char* name, const Scene::Vector4& value) const;
    void Set(const char* name, const Scene::Vector3& value) const;
    void Set(const char* name, const Scene::Vector2& value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;

private:
    int Location(const char* name) const;

    unsigned _program = 0;
    // Looked up once per name: the renderer sets a few uniforms for every object it draws.
    mutable std::map<std::string, int, std::less<>> _locations;
};

} // namespace Platform::Render
