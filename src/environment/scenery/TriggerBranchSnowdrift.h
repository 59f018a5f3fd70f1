#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace Environment::Weather {

// A snow-laden branch with a trigger collider: when the player walks into it, it drops (a falling body
// pushed down, then made heavy) and is gone 5 seconds later. Anything not tagged "Player" leaves it be.
class TriggerBranchSnowdrift : public Platform::Scene::Component {
public:
    static constexpr const char* PlayerTag = "Player";
    static constexpr float PushDown = 10.0f;
    static constexpr float FallenMass = 15000.0f;
    static constexpr double LifetimeAfterHit = 5.0;

    // The snow that falls with it; shown by the scene's own particles, not used here.
    Platform::Scene::ObjectHandle GoParticleSnow;

    std::string TypeName() const override { return "trigger_Branch_snowdrift"; }

protected:
    void OnTriggerEnter(Platform::Physics::Collider& other) override;
};

} // namespace Environment::Weather
