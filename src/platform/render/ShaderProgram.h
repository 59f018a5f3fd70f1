#pragma once

#include "platform/scene/Math.h"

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
    // The location of a uniform, to look up once after linking; -1 for a name the program does not use
    // (optimised away), which the setters then skip.
    int Location(const char* name) const;

    // Uniforms of the program in use, by location.
    static void Set(int location, const Scene::Matrix4& value);
    static void Set(int location, const Scene::Vector4& value);
    static void Set(int location, const Scene::Vector3& value);
    static void Set(int location, const Scene::Vector2& value);
    static void Set(int location, int value);
    static void Set(int location, float value);

private:
    unsigned _program = 0;
};

} // namespace Platform::Render
