#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string_view>

namespace Platform::Scene {

enum class PrimitiveType { Box, Cylinder, Cone, Sphere, Capsule, HexPrism, Plane };

// A shape the renderer builds from a primitive. `Size` is the extent of its bounding box along x, y, z,
// centred on the object (a plane lies in x-z and ignores y).
struct Mesh {
    PrimitiveType Primitive = PrimitiveType::Box;
    Vector3 Size{1.0f};
};

// Template names: "box", "cylinder", "cone", "sphere", "capsule", "hex_prism", "plane".
std::string_view PrimitiveName(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitive(std::string_view name);

} // namespace Platform::Scene
