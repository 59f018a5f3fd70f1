#pragma once

#include "platform/scene/Math.h"

namespace Environment::Weather {

// The random draws scenery makes. One source serves a whole scene, so a seeded one makes every
// scattering repeatable.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A float from 0 to 1, both included.
    virtual float Value() = 0;
    // A point inside the sphere of radius 1 about the origin, every point as likely.
    virtual Platform::Scene::Vector3 InsideUnitSphere() = 0;
    // A rotation, every orientation as likely.
    virtual Platform::Scene::Quaternion Rotation() = 0;
};

} // namespace Environment::Weather
