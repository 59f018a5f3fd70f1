/*
 * Moves its object by a velocity built up from forces and gravity, writing straight to the
 * transform without asking the collision world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Platform::Physics {

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too; AddForce divides by the mass.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '" + gameObject().Name() + "': mass must be positive; kept " +
                     std::to_string(_mass));
        return;
    }
    _mass = mass;
}

void Rigidbody::AddForce(const Scene::Vector3& force) {
    _velocity += force * (ForceStep / _mass);
}

void Rigidbody::Update() {
    const float delta = gameObject().GetScene().GetClock().DeltaTime();
    if (UseGravity) {
        // Velocity changes before the move, so this frame's gravity already counts in it.
        _velocity.y -= GravityAcceleration * delta;
    }
    transform().Translate(_velocity * delta);
}

} // namespace Platform::Physics
