/*
 * Compiles and links a GL program and wraps the calls that use it and set its uniforms.
 * Construction either yields a linked program or throws with GL's log, having deleted the objects
 * it made. The setters act on the current program, so Use has to come first.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Render {
namespace {

// Shaders and programs have separate GL queries for the same log. The buffer holds at least one
// zero byte, so an empty log gives an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        // The log is read first, as it goes away with the shader.
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare GL name that no destructor would free when the fragment
        // stage throws.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // GL only marks an attached shader for deletion; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(_program, true);
        // A constructor that throws never runs the destructor, so the program is deleted here.
        glDeleteProgram(_program);
        throw std::runtime_error("shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Location(const char* name) const {
    return glGetUniformLocation(_program, name);
}

// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(int location, const Scene::Matrix4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(int location, const Scene::Vector4& value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}

void ShaderProgram::Set(int location, const Scene::Vector3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}

void ShaderProgram::Set(int location, const Scene::Vector2& value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}

void ShaderProgram::Set(int location, int value) {
    glUniform1i(location, value);
}

void ShaderProgram::Set(int location, float value) {
    glUniform1f(location, value);
}

} // namespace Platform::Render
