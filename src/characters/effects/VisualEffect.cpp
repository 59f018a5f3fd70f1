/*
 * Runs a particle effect from its placement to its removal. Init gathers the particle systems and
 * stamps the scene clock. Update then ends the effect in one of two ways, by age or by the death
 * of its particles, and destroys the whole game object.
 */
#include "characters/effects/VisualEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace TuvraClient::Gameplay {

void VisualEffect::Init(const Platform::Scene::Vector3& position, float lifetime) {
    transform().SetPosition(position);
    _lifetime = lifetime;
    _particleSystems.clear();
    for (Platform::Scene::ParticleSystem* system :
         gameObject().GetComponentsInChildren<Platform::Scene::ParticleSystem>(true)) {
        // Held weakly, so a system destroyed before the effect is counted as dead instead of being
        // touched.
        _particleSystems.push_back(Platform::Scene::MakeWeak(system));
    }
    _createdTime = Now();
}

void VisualEffect::Update() {
    const double now = Now();
    if (_lifetime > 0.0f) {
        // With a lifetime of 2, an effect created at 10.0 goes in the first update at or after
        // 12.0, even if particles are still alive.
        if (now - _createdTime >= _lifetime) {
            gameObject().GetScene().Destroy(gameObject());
        }
        return;
    }
    if (now - _checkAliveTime < CheckAliveInterval) {
        return;
    }
    _checkAliveTime = now;
    if (!AnyParticlesAlive()) {
        gameObject().GetScene().Destroy(gameObject());
    }
}

bool VisualEffect::AnyParticlesAlive() const {
    return std::ranges::any_of(_particleSystems, [](const auto& system) {
        return system != nullptr && !system->IsDestroyed() && system->IsAlive();
    });
}

double VisualEffect::Now() const {
    return gameObject().GetScene().GetClock().Time();
}

} // namespace TuvraClient::Gameplay
