/*
 * Converts primitive shapes to template names and back by scanning one shared table, so both
 * directions agree. A new PrimitiveType needs an entry here, and the array's size raised to match.
 */
#include "platform/scene/Mesh.h"

#include <array>
#include <utility>

namespace Platform::Scene {

namespace {

constexpr std::array<std::pair<PrimitiveType, std::string_view>, 7> Names{{
    {PrimitiveType::Box, "box"},
    {PrimitiveType::Cylinder, "cylinder"},
    {PrimitiveType::Cone, "cone"},
    {PrimitiveType::Sphere, "sphere"},
    {PrimitiveType::Capsule, "capsule"},
    {PrimitiveType::HexPrism, "hex_prism"},
    {PrimitiveType::Plane, "plane"},
}};

} // namespace

std::string_view PrimitiveName(PrimitiveType type) {
    for (const auto& [value, name] : Names) {
        if (value == type) {
            return name;
        }
    }
    // Reached for a value with no entry in the table.
    return "box";
}

std::optional<PrimitiveType> ParsePrimitive(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Platform::Scene
