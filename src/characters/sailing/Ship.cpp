/*
 * Places a ship and turns the activations of its object into alternating board and leave events.
 * Init sets the pose before it looks for the activator, so a ship without one is still placed but
 * raises nothing.
 */
#include "characters/sailing/Ship.h"

#include "map/buildings/ObjectActivator.h"
#include "platform/common/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::Gameplay::Sailing {

void Ship::Init(int id, const Platform::Scene::Vector3& position, float angle) {
    _id = id;
    transform().SetPosition(position);
    const Platform::Scene::Vector3 euler = transform().LocalEulerAngles();
    // Only the middle angle is replaced: (5, 0, 2) with an angle of 90 becomes (5, 90, 2).
    transform().SetLocalEulerAngles({euler.x, angle, euler.z});
    auto* activator = gameObject().GetComponent<Environment::Map::Object::ObjectActivator>();
    if (activator == nullptr) {
        Platform::Log::Warning("Ship " + std::to_string(id) + " has no ObjectActivator; taps do nothing");
        return;
    }
    _activation = activator->OnActivate.SubscribeScoped([this] { OnActivated(); });
}

void Ship::Show(bool shown) {
    gameObject().SetActive(shown);
}

void Ship::OnActivated() {
    // Flipped before raising, so listeners get the new state: true on the first tap, false on the
    // second.
    _enter = !_enter;
    Activated.Raise(*this, _enter);
}

void Ship::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("Ship", [](Platform::Scene::GameObject& object,
                                 const Platform::Scene::TemplateFields&) { object.AddComponent<Ship>(); });
}

} // namespace TuvraClient::Gameplay::Sailing
