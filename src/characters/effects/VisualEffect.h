#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/WeakRef.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class ParticleSystem;
}

namespace TuvraClient::Gameplay {

// A short-lived particle effect that destroys itself: after a fixed lifetime, or, with a lifetime of
// zero or less, at the first aliveness check (every CheckAliveInterval seconds) that finds none of its
// particle systems alive. An effect without particle systems goes at its first check.
class VisualEffect : public Platform::Scene::Component {
public:
    static constexpr float CheckAliveInterval = 3.0f;

    // Places the effect, keeps its lifetime and its own and its children's particle systems, and
    // starts its clock.
    void Init(const Platform::Scene::Vector3& position, float lifetime);

    float Lifetime() const { return _lifetime; }

    std::string TypeName() const override { return "VisualEffect"; }

protected:
    void Update() override;

private:
    bool AnyParticlesAlive() const;
    double Now() const;

    float _lifetime = 0.0f;
    double _createdTime = 0.0;
    double _checkAliveTime = 0.0;
    std::vector<Platform::Scene::WeakRef<Platform::Scene::ParticleSystem>> _particleSystems;
};

} // namespace TuvraClient::Gameplay
