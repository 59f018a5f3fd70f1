#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace TuvraClient::Gameplay::Sailing {

// A ship lying at the coast. A tap on it (its object's ObjectActivator) flips whether the client thinks
// the player is on board and tells the Activated listeners: boarding first, then leaving, alternately,
// whatever the server answered.
class Ship : public Platform::Scene::Component {
public:
    // The ship and the new on-board flag: true asks to board, false to leave.
    Platform::Event<Ship&, bool> Activated;

    int Id() const { return _id; }
    bool Entered() const { return _enter; }

    // Takes the server's ship id, lies at `position` turned `angle` degrees about the vertical (keeping
    // its other angles), and listens to the ObjectActivator on its object (logged when there is none).
    void Init(int id, const Platform::Scene::Vector3& position, float angle);
    void Show(bool shown);

    std::string TypeName() const override { return "Ship"; }

    // Registers "Ship" (no fields).
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);

private:
    void OnActivated();

    int _id = 0;
    bool _enter = false;
    Platform::Event<>::Subscription _activation;
};

} // namespace TuvraClient::Gameplay::Sailing
