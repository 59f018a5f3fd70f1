#pragma once

#include "platform/scene/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::Scene {

// Values every material of a scene can read by name: numbers, four-part vectors and texture names. The
// scene owns one set; behaviours write it, and the renderer hands each value to the scene shader's
// uniform of the same name (a name the shader does not declare is simply not used).
class ShaderGlobals {
public:
    using Value = std::variant<float, Vector4, std::string>;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vector4& value);
    // A packaged picture's name, as a material's texture names one.
    void SetTexture(std::string_view name, std::string texture);

    // The value of that name if it is set and of that kind.
    std::optional<float> Float(std::string_view name) const;
    std::optional<Vector4> Vector(std::string_view name) const;
    std::optional<std::string> Texture(std::string_view name) const;

    const std::map<std::string, Value, std::less<>>& All() const { return _values; }

private:
    void Set(std::string_view name, Value value);

    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Platform::Scene
