#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
class Transform;
} // namespace Platform::Scene

namespace TuvraClient::Gameplay {

class CharController;

// For flying characters: lifts the body while the character runs to a target and holds the jaw
// closed. Runs after the part animation of the same object (it comes later on the template), so its
// pose wins.
class DragonCharVisualModificator final : public Platform::Scene::Component {
public:
    // Paths below the character of the bone that carries the whole body and of the lower jaw.
    std::string RootBonePath;
    std::string JawBonePath;
    float FlyHeight = 2.0f;
    // Degrees about the jaw's local z axis.
    float JawClosed = 0.0f;
    float JawOpen = 0.0f;

    std::string TypeName() const override { return "DragonCharVisualModificator"; }
    // Registers "DragonCharVisualModificator": {"rootBone", "jawBone", "flyHeight", "jawClosed", "jawOpen"}.
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Platform::Scene::Transform* _rootBone = nullptr;
    Platform::Scene::Transform* _jawBone = nullptr;
    CharController* _charController = nullptr;
    Platform::Scene::Vector3 _baseRootBonePos{0.0f};
};

} // namespace TuvraClient::Gameplay
