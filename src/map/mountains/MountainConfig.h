#pragma once

#include "platform/scene/Math.h"

#include <cstdint>

namespace Environment::Map {

// One entry of the packaged mountain list: where a mountain stands and which template it uses.
class MountainConfig {
public:
    MountainConfig() = default;
    MountainConfig(const Platform::Scene::Vector3& point, std::int32_t type, std::int32_t subtype)
        : _point(point), _type(type), _subtype(subtype) {}

    // (x, 0, z).
    const Platform::Scene::Vector3& Point() const { return _point; }
    // Kept from the list; the template is chosen by the subtype.
    std::int32_t Type() const { return _type; }
    std::int32_t Subtype() const { return _subtype; }

private:
    Platform::Scene::Vector3 _point{0.0f};
    std::int32_t _type = 0;
    std::int32_t _subtype = 0;
};

} // namespace Environment::Map
