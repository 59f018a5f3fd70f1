/*
 * Adjusts two bones after the frame's animation: the body is raised while the character runs
 * toward a target, and the jaw is held at a fixed angle. Start finds the bones and the controller,
 * and LateUpdate works with whichever of them exist.
 */
#include "characters/DragonCharVisualModificator.h"

#include "characters/CharController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::Gameplay {

void DragonCharVisualModificator::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("DragonCharVisualModificator",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
                          auto& dragon = object.AddComponent<DragonCharVisualModificator>();
                          dragon.RootBonePath = fields.String("rootBone");
                          dragon.JawBonePath = fields.String("jawBone");
                          dragon.FlyHeight = fields.Float("flyHeight", dragon.FlyHeight);
                          dragon.JawClosed = fields.Float("jawClosed", dragon.JawClosed);
                          dragon.JawOpen = fields.Float("jawOpen", dragon.JawOpen);
                      });
}

void DragonCharVisualModificator::Start() {
    _charController = gameObject().GetComponent<CharController>();
    _rootBone = transform().Find(RootBonePath);
    _jawBone = transform().Find(JawBonePath);
    if (_rootBone != nullptr) {
        // Read once, before any lift, so LateUpdate adds to a fixed base and the height does not
        // build up: a base y of 1 gives 3 on each flying frame.
        _baseRootBonePos = _rootBone->LocalPosition();
    }
}

void DragonCharVisualModificator::LateUpdate() {
    // The run flag can stay set while the character stands, so the action is checked too.
    const bool flying = _charController != nullptr && _charController->Run() &&
                        _charController->CurrentAction() != TargetAction::None;
    // When not flying, the bone is not written and keeps the pose it already has.
    if (_rootBone != nullptr && flying) {
        _rootBone->SetLocalPosition(_baseRootBonePos + Platform::Scene::Vector3(0.0f, FlyHeight, 0.0f));
    }
    if (_jawBone != nullptr) {
        _jawBone->SetLocalEulerAngles({0.0f, 0.0f, JawClosed});
    }
}

} // namespace TuvraClient::Gameplay
