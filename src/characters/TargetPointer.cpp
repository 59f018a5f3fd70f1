/*
 * Places, shows and hides a marker through its object's active flag, and turns one part of it on
 * each update. Registration copies the part's path from the template fields, and Awake resolves it
 * once into the pointer that Update uses, so a path changed after Awake has no effect.
 */
#include "characters/TargetPointer.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace TuvraClient::Gameplay {

namespace {
constexpr float DegreesPerSecond = 90.0f;
}

void TargetPointer::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("TargetPointer",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
                          object.AddComponent<TargetPointer>().ProjectorPath = fields.String("projector");
                      });
}

void TargetPointer::Awake() {
    _projector = ProjectorPath.empty() ? &transform() : transform().Find(ProjectorPath);
}

void TargetPointer::SetPosition(const Platform::Scene::Vector3& position) {
    transform().SetPosition(position);
    gameObject().SetActive(true);
}

void TargetPointer::Hide() {
    gameObject().SetActive(false);
}

bool TargetPointer::Shown() const {
    return gameObject().ActiveSelf();
}

void TargetPointer::Update() {
    if (_projector == nullptr) {
        return;
    }
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // turns 1.8 degrees.
    const float degrees = DegreesPerSecond * gameObject().GetScene().GetClock().DeltaTime();
    const Platform::Scene::Quaternion turn =
        glm::angleAxis(glm::radians(degrees), Platform::Scene::Axis::Forward);
    // The turn is multiplied on the right, so it applies in the part's own frame, even when the
    // part is tilted.
    _projector->SetLocalRotation(_projector->LocalRotation() * turn);
}

} // namespace TuvraClient::Gameplay
