#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Physics {

// A body that falls: gravity and pushes move its object every frame. The physics world holds colliders
// only, so a body collides with nothing; it suits things that fall out of the scene (a branch dropping
// its snow) and are removed soon after.
class Rigidbody : public Scene::Component {
public:
    // A push is a force acting for one physics step of this length, as in a fixed-step engine.
    static constexpr float ForceStep = 0.02f;
    static constexpr float GravityAcceleration = 9.81f;

    bool UseGravity = true;

    float Mass() const { return _mass; }
    // A mass that is not positive and finite is refused (logged) and the old one kept.
    void SetMass(float mass);
    Scene::Vector3 Velocity() const { return _velocity; }
    // Changes the velocity by force · ForceStep / mass.
    void AddForce(const Scene::Vector3& force);

    std::string TypeName() const override { return "Rigidbody"; }

protected:
    void Update() override;

private:
    float _mass = 1.0f;
    Scene::Vector3 _velocity{0.0f};
};

} // namespace Platform::Physics
