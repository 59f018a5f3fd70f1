/*
 * Stores numbers, vectors and texture names together in one map. The setters all go through Set
 * and the getters through Read, so a name holds one value of one kind at a time: a texture set
 * under a name that held a float replaces it, and Float then returns nullopt for that name.
 */
#include "platform/scene/ShaderGlobals.h"

namespace Platform::Scene {
namespace {

template <class T>
std::optional<T> Read(const std::map<std::string, ShaderGlobals::Value, std::less<>>& values,
                      std::string_view name) {
    const auto found = values.find(name);
    // A value of another kind counts as unset, and this test also keeps std::get from throwing.
    if (found == values.end() || !std::holds_alternative<T>(found->second)) {
        return std::nullopt;
    }
    return std::get<T>(found->second);
}

} // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    Set(name, value);
}

void ShaderGlobals::SetVector(std::string_view name, const Vector4& value) {
    Set(name, value);
}

void ShaderGlobals::SetTexture(std::string_view name, std::string texture) {
    Set(name, std::move(texture));
}

std::optional<float> ShaderGlobals::Float(std::string_view name) const {
    return Read<float>(_values, name);
}

std::optional<Vector4> ShaderGlobals::Vector(std::string_view name) const {
    return Read<Vector4>(_values, name);
}

std::optional<std::string> ShaderGlobals::Texture(std::string_view name) const {
    return Read<std::string>(_values, name);
}

void ShaderGlobals::Set(std::string_view name, Value value) {
    const auto found = _values.find(name);
    if (found == _values.end()) {
        _values.emplace(std::string(name), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

} // namespace Platform::Scene
