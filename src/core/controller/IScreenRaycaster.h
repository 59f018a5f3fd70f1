#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Math.h"

#include <vector>

namespace TuvraClient::Base {

// What lies under a point of the screen: every hit of the camera's ray through it, of unlimited length
// against every layer, in the order the physics query returns them (nearest first).
class IScreenRaycaster {
public:
    virtual ~IScreenRaycaster() = default;
    // `screenPoint` is in the units the input source reports taps in (window pixels; z unused).
    virtual std::vector<Platform::Physics::RaycastHit>
    RaycastAll(const Platform::Scene::Vector3& screenPoint) = 0;

protected:
    IScreenRaycaster() = default;
};

} // namespace TuvraClient::Base
