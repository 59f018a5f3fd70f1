#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
class Transform;
} // namespace Platform::Scene

namespace TuvraClient::Gameplay {

// The ring on the ground at the player's walk target. Its projector part spins a quarter turn a second
// about its own forward axis while the pointer is shown.
class TargetPointer final : public Platform::Scene::Component {
public:
    // Path of the spinning part below the pointer's object; the object itself when empty.
    std::string ProjectorPath;

    // Shows the pointer, standing at `position`.
    void SetPosition(const Platform::Scene::Vector3& position);
    void Hide();
    bool Shown() const;

    std::string TypeName() const override { return "TargetPointer"; }
    // Registers "TargetPointer": {"projector": "Ring"}.
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);

protected:
    void Awake() override;
    void Update() override;

private:
    Platform::Scene::Transform* _projector = nullptr;
};

} // namespace TuvraClient::Gameplay
